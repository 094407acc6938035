// A mod whose folder name ends in a character with the second byte 0x5C travels from the scan to
// the server's mods folder.
#include <gtest/gtest.h>

#include <vector>

#include "cluster/generate.h"
#include "mods/mod_scan.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

TEST(DoubleByteModFolderTest, ListedAndCopied) {
  TempFolder temp;
  const Text client = temp / "client";
  const Text server = temp / "server";
  // 運 is DF 5C in code page 936.
  const Text folder = "workshop-運";
  WriteTestFile(client + "\\mods\\" + folder + "\\modinfo.lua",
                Utf8(u8"name = \"运行\"\nall_clients_require_mod = true\n"));
  WriteTestFile(client + "\\mods\\" + folder + "\\scripts\\main.lua", "return 1\n");
  WriteTestFile(client + "\\mods\\" + folder + "\\images\\icon.tex", std::string("\0\1\\", 3));

  const std::vector<ListedMod> rows = ScanMods({{client + "\\mods", false}}, TestReader()).mods;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].key, folder);
  EXPECT_EQ(rows[0].name, "运行");

  MakeTestFolders(temp / "run");
  GenerateRequest request;
  request.reader = TestReader();
  request.form.modKeys.push_back(rows[0].key);
  request.clientRoot = client;
  request.serverRoot = server;
  request.runFolder = temp / "run";
  request.clusterKey = "abcdefghijklmn";
  request.serverCopy = false;
  const GenerateReport report = Generate(request);

  EXPECT_EQ(report.outcome, GenerateOutcome::KeptLocal);
  EXPECT_EQ(report.copiedMods, std::vector<Text>{server + "\\mods\\" + folder});
  EXPECT_EQ(ReadTestFile(server + "\\mods\\" + folder + "\\scripts\\main.lua"), "return 1\n");
  EXPECT_EQ(ReadTestFile(server + "\\mods\\" + folder + "\\images\\icon.tex"),
            std::string("\0\1\\", 3));
  EXPECT_EQ(ReadTestFile(server + "\\mods\\" + folder + "\\modinfo.lua"),
            Utf8(u8"name = \"运行\"\nall_clients_require_mod = true\n"));
  // Enabled under its own name, in UTF-8, with no backslash doubled.
  const std::string overrides = ReadTestFile(temp / "run\\MyDediServer\\Master\\modoverrides.lua");
  EXPECT_NE(overrides.find(Utf8(u8"[\"workshop-運\"]={enabled=true}")), std::string::npos)
      << overrides;
}

}  // namespace

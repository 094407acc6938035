#include "mods/mod_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/native_paths.h"
#include "tests/mods/mod_info_fixture.h"
#include "tests/support/mod_reader_for_tests.h"

namespace {

const std::string kScanFlag = "all_clients_require_mod = true\r\n";

using ModScanTest = ModInfoTest;

// The game reads <mods folder>\<mod folder>\modinfo.lua and nothing else.
TEST_F(ModScanTest, OnlyModInfoDirectlyInsideAModFolderIsAMod) {
  const std::string content = "name = \"M\"\n" + kScanFlag;
  const Text mods = Mods();
  WriteTestFile(mods + "\\modinfo.lua", content);
  WriteTestFile(mods + "\\deep\\sub\\modinfo.lua", content);
  WriteTestFile(mods + "\\other\\modmain.lua", content);
  WriteTestFile(mods + "\\cased\\ModInfo.lua", content);
  WriteTestFile(root / "elsewhere\\m\\modinfo.lua", content);
  const ModScan scan = ScanMods(ClientModsFolder(mods), TestReader());
  std::vector<Text> keys;
  for (const ListedMod& mod : scan.mods) keys.push_back(mod.key);
#ifdef _WIN32
  // Windows opens a name in any letter case, as the game there does.
  EXPECT_EQ(keys, std::vector<Text>{"cased"});
#else
  EXPECT_EQ(keys, std::vector<Text>());
#endif
  EXPECT_TRUE(scan.unread.empty()) << "a folder without modinfo.lua is no mod, not a fault";
}

TEST_F(ModScanTest, ScanListsEveryServerModInOrderAllClientsFirst) {
  const Text mods = Mods();
  for (int i = 1; i <= 10; ++i) {
    Text folder = "workshop-" + IntToText(100 + i);
    WriteTestFile(mods + "\\" + folder + "\\modinfo.lua", "name = \"Mod " + IntToText(i) +
                                                              "\"\nversion = \"1." + IntToText(i) +
                                                              "\"\n" + (i == 4 ? "" : kScanFlag));
    WriteTestFile(mods + "\\" + folder + "\\modmain.lua", kScanFlag);
  }
  WriteTestFile(mods + "\\modinfo.lua", kScanFlag);
  WriteTestFile(mods + "\\workshop-111\\modinfo.lua", kScanFlag);
  WriteTestFile(mods + "\\client-only\\modinfo.lua", "client_only_mod = true\n");
  int read = 0;
  const std::vector<ListedMod> rows =
      ScanMods(ClientModsFolder(mods), TestReader(), [&](const ListedMod&) { ++read; }).mods;

  const auto mod = [&](const Text& key, const Text& name, ModKind kind, const Text& version) {
    ListedMod listed;
    listed.key = key;
    listed.name = name;
    listed.folder = mods + "\\" + key;
    listed.modinfoPath = mods + "\\" + key + "\\modinfo.lua";
    listed.kind = kind;
    listed.version = version;
    return listed;
  };
  std::vector<ListedMod> expected;
  for (int i : {1, 2, 3, 5, 6, 7, 8, 9, 10}) {
    expected.push_back(mod("workshop-" + IntToText(100 + i), "Mod " + IntToText(i),
                           ModKind::AllClients, "1." + IntToText(i)));
  }
  expected.push_back(mod("workshop-111", "workshop-111", ModKind::AllClients, ""));
  expected.push_back(mod("workshop-104", "Mod 4", ModKind::ServerOnly, "1.4"));
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(read, 11) << "each mod once, as it is read";
  for (const ListedMod& listed : rows) EXPECT_FALSE(listed.optionsRead) << "read when asked for";
}

// 運, 誠 and 錦 end in the byte 0x5C, which is no backslash there.
TEST_F(ModScanTest, FoldersEndingInATrailByteOfBackslashAreListed) {
  const Text mods = Mods();
  for (const Text folder : {"運", "誠", "mod錦"}) {
    WriteTestFile(mods + "\\" + folder + "\\modinfo.lua",
                  "name = folder_name .. \"!\"\n" + kScanFlag);
  }
  const std::vector<ListedMod> rows = ScanMods(ClientModsFolder(mods), TestReader()).mods;
  std::vector<Text> folders, names;
  for (const ListedMod& row : rows) {
    folders.push_back(row.key);
    names.push_back(row.name);
    EXPECT_EQ(row.modinfoPath, mods + "\\" + row.key + "\\modinfo.lua");
  }
  // NTFS order: by UTF-16 code units (錦 U+9326, 誠 U+8AA0, 運 U+904B), ASCII first.
  EXPECT_EQ(folders, (std::vector<Text>{"mod錦", "誠", "運"}));
  EXPECT_EQ(names, (std::vector<Text>{"mod錦!", "誠!", "運!"}));
}

#if !defined(_WIN32)
// A Linux folder name may hold "\", which the system's paths read as a separator.
TEST_F(ModScanTest, ScanNeverLeavesTheModsFolderThroughANameWithBackslashes) {
  const Text mods = Mods();
  WriteTestFile(root / "outside\\modinfo.lua", "name = \"Outside\"\n" + kScanFlag);
  WriteTestFile(root / "outside\\sub\\modinfo.lua", "name = \"Outside\"\n" + kScanFlag);
  WriteTestFile(mods + "\\inside\\modinfo.lua", "name = \"Inside\"\n" + kScanFlag);
  std::filesystem::create_directories(platform::NativePath(mods) / "..\\outside");
  std::filesystem::create_directories(platform::NativePath(mods) / "..\\outside\\sub");

  const std::vector<ListedMod> rows = ScanMods(ClientModsFolder(mods), TestReader()).mods;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Inside");
}
#endif

}  // namespace

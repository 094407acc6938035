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

TEST_F(ModScanTest, OnlyModInfoDirectlyInsideAModFolderIsAMod) {
  const std::string content = "name = \"M\"\n" + kScanFlag;
  const Text mods = Mods();
  WriteTestFile(mods + "\\modinfo.lua", content);
  WriteTestFile(mods + "\\deep\\sub\\modinfo.lua", content);
  WriteTestFile(mods + "\\other\\ModInfo.lua", content);
  WriteTestFile(mods + "\\other\\modmain.lua", content);
  WriteTestFile(root / "elsewhere\\m\\modinfo.lua", content);
  EXPECT_FALSE(ReadModInfo("modinfo.lua", mods + "\\modinfo.lua", mods, sandbox));
  EXPECT_FALSE(ReadModInfo("modinfo.lua", mods + "\\deep\\sub\\modinfo.lua", mods, sandbox));
  EXPECT_FALSE(ReadModInfo("ModInfo.lua", mods + "\\other\\ModInfo.lua", mods, sandbox));
  EXPECT_FALSE(ReadModInfo("modmain.lua", mods + "\\other\\modmain.lua", mods, sandbox));
  EXPECT_FALSE(ReadModInfo("modinfo.lua", root / "elsewhere\\m\\modinfo.lua", mods, sandbox));
  EXPECT_TRUE(ScanMods(mods, TestReader()).rows.empty());
}

TEST_F(ModScanTest, ScanListsEveryRequiredModInOrder) {
  const Text mods = Mods();
  for (int i = 1; i <= 10; ++i) {
    Text folder = "workshop-" + IntToText(100 + i);
    WriteTestFile(mods + "\\" + folder + "\\modinfo.lua",
                  "name = \"Mod " + IntToText(i) + "\"\n" + (i == 4 ? "" : kScanFlag));
    WriteTestFile(mods + "\\" + folder + "\\modmain.lua", kScanFlag);
  }
  WriteTestFile(mods + "\\modinfo.lua", kScanFlag);
  WriteTestFile(mods + "\\workshop-111\\modinfo.lua", kScanFlag);
  int betweenFolders = 0;
  const std::vector<ListedMod> rows = ScanMods(mods, TestReader(), [&] { ++betweenFolders; }).rows;

  std::vector<ListedMod> expected;
  for (int i : {1, 2, 3, 5, 6, 7, 8, 9, 10}) {
    const Text folder = "workshop-" + IntToText(100 + i);
    expected.push_back(
        {folder, "Mod " + IntToText(i), mods + "\\" + folder + "\\modinfo.lua", false, {}});
  }
  expected.push_back(
      {"workshop-111", "workshop-111", mods + "\\workshop-111\\modinfo.lua", false, {}});
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(betweenFolders, 11) << "once after each mod folder";
}

// 運, 誠 and 錦 end in the byte 0x5C, which is no backslash there.
TEST_F(ModScanTest, FoldersEndingInATrailByteOfBackslashAreListed) {
  const Text mods = Mods();
  for (const Text folder : {"運", "誠", "mod錦"}) {
    WriteTestFile(mods + "\\" + folder + "\\modinfo.lua",
                  "name = folder_name .. \"!\"\n" + kScanFlag);
  }
  const std::vector<ListedMod> rows = ScanMods(mods, TestReader()).rows;
  std::vector<Text> folders, names;
  for (const ListedMod& row : rows) {
    folders.push_back(row.folderName);
    names.push_back(row.name);
    EXPECT_EQ(row.modinfoPath, mods + "\\" + row.folderName + "\\modinfo.lua");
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

  int between = 0;
  const std::vector<ListedMod> rows = ScanMods(mods, TestReader(), [&] { ++between; }).rows;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Inside");
  EXPECT_EQ(between, 1) << "only the folder inside was walked";
}
#endif

struct PathCase {
  Text modsFolder;
  Text modinfoPath;
  Text folderName;
};

TEST(ModFolderNameTest, TheFolderDirectlyBelowTheClientModsFolder) {
  const PathCase cases[] = {
      {"D:\\Game\\mods", "D:\\Game\\mods\\workshop-1\\modinfo.lua", "workshop-1"},
      {"D:\\mods\\Game\\mods", "D:\\mods\\Game\\mods\\workshop-1\\modinfo.lua", "workshop-1"},
      {"D:\\Game\\mods", "D:\\Game\\mods\\allmods\\modinfo.lua", "allmods"},
      {"D:\\Game\\mods", "D:\\Game\\mods\\workshop-1\\sub\\modinfo.lua", ""},
      {"D:\\Game\\mods", "D:\\Game\\mods\\modinfo.lua", ""},
      {"D:\\Game\\mods", "E:\\Other\\mods\\workshop-1\\modinfo.lua", ""},
      {"D:\\游戏\\mods", "D:\\游戏\\mods\\模组\\modinfo.lua", "模组"},
      {"D:\\Game\\mods", "D:\\Game\\mods\\運\\modinfo.lua", "運"},
      {"D:\\Game\\mods\\", "D:\\Game\\mods\\運\\modinfo.lua", "運"},
      // A folder given as ending in 運 gets its own separator.
      {"D:\\運", "D:\\運\\m\\modinfo.lua", "m"},
      {"D:\\運", "D:\\運m\\modinfo.lua", ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(ModFolderName(c.modinfoPath, c.modsFolder), c.folderName) << c.modinfoPath;
  }
}

}  // namespace

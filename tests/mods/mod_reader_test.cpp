#include "mods/mod_reader.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "mods/mod_scan.h"
#include "tests/support/test_support.h"

namespace {

// Bytes of a UTF-8 literal (narrow literals are code page 936).
std::string U8(std::u8string_view text) {
  return std::string(text.begin(), text.end());
}

const std::string kFlag = "all_clients_require_mod = true\r\n";

class ModReaderTest : public ::testing::Test {
 protected:
  Text Mods() const { return root / "mods"; }

  // Writes mods\<folder>\modinfo.lua and reads it.
  std::optional<ModRow> RowFor(const Text& folder, const std::string& content) {
    const Text path = Mods() + "\\" + folder + "\\modinfo.lua";
    WriteTestFile(path, content);
    return ReadModInfo("modinfo.lua", path, Mods());
  }

  struct Case {
    const char* what;
    std::string content;
    bool listed;
    Text name;  // the row's name when listed; the folder is "modfolder"
  };

  void ExpectRow(const Case& c) {
    const std::optional<ModRow> row = RowFor("modfolder", c.content);
    ASSERT_EQ(row.has_value(), c.listed) << c.what;
    if (c.listed) {
      EXPECT_EQ(row->name, c.name) << c.what;
      EXPECT_EQ(row->folderName, "modfolder") << c.what;
      EXPECT_EQ(row->modinfoPath, Mods() + "\\modfolder\\modinfo.lua") << c.what;
    }
  }

  TempFolder root;
};

TEST_F(ModReaderTest, NameForms) {
  const Case cases[] = {
      {"CR LF lines", "name = \"Foo\"\r\n" + kFlag, true, "Foo"},
      {"LF lines", "name = \"Foo\"\nall_clients_require_mod = true\n", true, "Foo"},
      {"no spaces, single quotes", "name='Foo'\n" + kFlag, true, "Foo"},
      {"tabs and two spaces", "name\t=  \"Foo\"\n" + kFlag, true, "Foo"},
      {"letters in any case", "NAME = \"Upper\"\n" + kFlag, true, "Upper"},
      {"after a semicolon", "version = \"1.0\"; name = \"Semi\"\n" + kFlag, true, "Semi"},
      {"indented names are options",
       kFlag + "configuration_options = {\n  {\n    name = \"opt\",\n  },\n}\n", true, "modfolder"},
      {"option names inside a line",
       "configuration_options = {{ name = \"opt\" }}\nname = \"Real\"\n" + kFlag, true, "Real"},
      {"a longer key ending in name", "modname = \"x\"\nname = \"Real\"\n" + kFlag, true, "Real"},
      {"commented out", "-- name = \"Old\"\n--[[\nname = \"Older\"\n]]\nname = \"Real\"\n" + kFlag,
       true, "Real"},
      {"inside a long string", "description = [[\nname = \"Text\"\n]]\nname = \"Real\"\n" + kFlag,
       true, "Real"},
      {"comparison skipped", "name = locale == \"zh\" and \"Zh\" or \"En\"\n" + kFlag, true, "Zh"},
      {"escaped quotes", "name = \"Say \\\"hi\\\"\"\n" + kFlag, true, "Say \"hi\""},
      {"empty name", "name = \"\"\n" + kFlag, true, "modfolder"},
      {"string on the next line", "name =\n\"Foo\"\n" + kFlag, true, "modfolder"},
      {"unclosed string", "name = \"Foo\n" + kFlag, true, "modfolder"},
      {"no name at all", "all_clients_require_mod = true", true, "modfolder"},
      {"percent escape", "name = \"100%25 fun\"\n" + kFlag, true, "100% fun"},
      {"percent before other text", "name = \"50% off\"\n" + kFlag, true,
       "50\xDE"
       "ff"},
      {"UTF-8 Chinese name", U8(u8"name = \"饥荒助手\"\n") + kFlag, true, "饥荒助手"},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBFname = \"Bom\"\n" + kFlag, true, "Bom"},
      {"code page 936 file", "name = \"饥荒\\表\"\n" + kFlag, true, "饥荒\\表"},
      {"no flag", "name = \"Foo\"\n", false, ""},
  };
  for (const Case& c : cases) ExpectRow(c);
}

TEST_F(ModReaderTest, FlagForms) {
  const std::string name = "name = \"M\"\n";
  const Case cases[] = {
      {"no spaces", name + "all_clients_require_mod=true", true, "M"},
      {"tabs and indentation", name + "\tall_clients_require_mod\t=\ttrue\n", true, "M"},
      {"LF lines", name + "all_clients_require_mod = true\nclient_only_mod = false\n", true, "M"},
      {"trailing comma", name + "all_clients_require_mod = true,\n", true, "M"},
      {"trailing comment", name + "all_clients_require_mod = true -- needed\n", true, "M"},
      {"after a semicolon", name + "client_only_mod = false; all_clients_require_mod = true;", true,
       "M"},
      {"True", name + "all_clients_require_mod = True\n", false, ""},
      {"false", name + "all_clients_require_mod = false\n", false, ""},
      {"nil", name + "all_clients_require_mod = nil\n", false, ""},
      {"an expression", name + "all_clients_require_mod = not false\n", false, ""},
      {"a longer word", name + "all_clients_require_mod = true_value\n", false, ""},
      {"a comparison", name + "all_clients_require_mod == true\n", false, ""},
      {"commented out", name + "-- all_clients_require_mod = true\n", false, ""},
      {"commented, then real",
       name + "--all_clients_require_mod = false\nall_clients_require_mod = true\n", true, "M"},
      {"first one decides",
       name + "all_clients_require_mod = false\nall_clients_require_mod = true\n", false, ""},
      {"inside a string", name + "description = \"x; all_clients_require_mod = true\"\n", false,
       ""},
      {"inside a long string", name + "description = [==[\nall_clients_require_mod = true\n]==]\n",
       false, ""},
      {"part of a longer key", name + "my_all_clients_require_mod = true\n", false, ""},
      {"UTF-16 file", std::string("\xFF\xFEn\0a\0m\0e\0", 10) + kFlag, false, ""},
  };
  for (const Case& c : cases) ExpectRow(c);
}

TEST_F(ModReaderTest, HugeOneLineFiles) {
  const std::string huge(1 << 20, 'x');
  std::optional<ModRow> row = RowFor("big", kFlag + "name = \"" + huge + "\"");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, huge);

  row = RowFor("big", "all_clients_require_mod = true; name = \"" + huge);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, "big");

  EXPECT_FALSE(RowFor("big", "name = \"" + huge + "\" all_clients_require_mod = true"));
}

TEST_F(ModReaderTest, OnlyModInfoDirectlyInsideAModFolderIsAMod) {
  const std::string content = "name = \"M\"\n" + kFlag;
  const Text mods = Mods();
  WriteTestFile(mods + "\\modinfo.lua", content);
  WriteTestFile(mods + "\\deep\\sub\\modinfo.lua", content);
  WriteTestFile(mods + "\\other\\ModInfo.lua", content);
  WriteTestFile(mods + "\\other\\modmain.lua", content);
  WriteTestFile(root / "elsewhere\\m\\modinfo.lua", content);
  EXPECT_FALSE(ReadModInfo("modinfo.lua", mods + "\\modinfo.lua", mods));
  EXPECT_FALSE(ReadModInfo("modinfo.lua", mods + "\\deep\\sub\\modinfo.lua", mods));
  EXPECT_FALSE(ReadModInfo("ModInfo.lua", mods + "\\other\\ModInfo.lua", mods));
  EXPECT_FALSE(ReadModInfo("modmain.lua", mods + "\\other\\modmain.lua", mods));
  EXPECT_FALSE(ReadModInfo("modinfo.lua", root / "elsewhere\\m\\modinfo.lua", mods));
}

TEST_F(ModReaderTest, ScanListsEveryRequiredModInOrder) {
  const Text mods = Mods();
  for (int i = 1; i <= 10; ++i) {
    Text folder = "workshop-" + IntToText(100 + i);
    WriteTestFile(mods + "\\" + folder + "\\modinfo.lua",
                  "name = \"Mod " + IntToText(i) + "\"\n" + (i == 4 ? "" : kFlag));
    WriteTestFile(mods + "\\" + folder + "\\modmain.lua", kFlag);
  }
  WriteTestFile(mods + "\\modinfo.lua", kFlag);
  WriteTestFile(mods + "\\workshop-111\\modinfo.lua", kFlag);
  int betweenFolders = 0;
  const std::vector<ModRow> rows = ScanMods(mods, [&] { ++betweenFolders; });

  std::vector<ModRow> expected;
  for (int i : {1, 2, 3, 5, 6, 7, 8, 9, 10}) {
    const Text folder = "workshop-" + IntToText(100 + i);
    expected.push_back({folder, "Mod " + IntToText(i), mods + "\\" + folder + "\\modinfo.lua"});
  }
  expected.push_back({"workshop-111", "workshop-111", mods + "\\workshop-111\\modinfo.lua"});
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(betweenFolders, 11) << "once after each mod folder";
}

TEST_F(ModReaderTest, AllClientsRequireModReadsTheFolderItsGiven) {
  WriteTestFile(root / "yes\\modinfo.lua", "all_clients_require_mod = true\n");
  WriteTestFile(root / "no\\modinfo.lua", "all_clients_require_mod = false\n");
  EXPECT_TRUE(AllClientsRequireMod(root / "yes"));
  EXPECT_FALSE(AllClientsRequireMod(root / "no"));
  EXPECT_FALSE(AllClientsRequireMod(root / "missing"));
}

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
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(ModFolderName(c.modinfoPath, c.modsFolder), c.folderName) << c.modinfoPath;
  }
}

}  // namespace

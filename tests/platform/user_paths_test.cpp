#include "platform/user_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/native_paths.h"
#include "platform/settings.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"

namespace {

// "昞" is 0x95 0x5C in code page 936: its second byte is a backslash.
const struct {
  Text path;
  Text linuxForm;  // as a Linux user reads it; Windows shows every path as it is
} kShownPaths[] = {
    {"\\home\\a\\dst", "/home/a/dst"},
    {"\\home\\a\\饥荒 服务器\\mods\\workshop-1\\modinfo.lua",
     "/home/a/饥荒 服务器/mods/workshop-1/modinfo.lua"},
    {"\\home\\昞\\昞", "/home/昞/昞"},
    {"\\", "/"},
    {"dst\\mods", "dst/mods"},
    {"C:\\Games\\DST", "C:/Games/DST"},
    {"", ""},
};

TEST(UserPathsTest, PathsAreShownInTheUsersForm) {
  for (const auto& c : kShownPaths) {
    SCOPED_TRACE(c.path);
#ifdef _WIN32
    EXPECT_EQ(platform::UserPath(c.path), c.path);
    EXPECT_EQ(platform::PathFromUser(c.path), c.path);
#else
    EXPECT_EQ(platform::UserPath(c.path), c.linuxForm);
    EXPECT_EQ(platform::PathFromUser(c.linuxForm), c.path);
    EXPECT_EQ(platform::PathFromUser(c.path), c.path) << "the system's own form is taken too";
#endif
  }
}

#ifndef _WIN32
TEST(UserPathsTest, LinuxTakesMixedForms) {
  EXPECT_EQ(platform::PathFromUser("/home/a\\dst/昞"), "\\home\\a\\dst\\昞");
}

TEST(UserPathsTest, LinuxSettingsFileIsUtf8AndReadsEarlierCodePage936Files) {
  EXPECT_EQ(platform::SettingsFileEncoding(), SettingsEncoding::Utf8);
  const std::string utf8 = Utf8(u8"[1]\r\n1=/home/游戏\r\n");
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"UTF-8", utf8},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
      {"code page 936 of an earlier version", "[1]\r\n1=/home/游戏\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    WriteTestFile(temp / "tamberlode.ini", c.file);
    EXPECT_EQ(ReadSetting(temp / "tamberlode.ini", "1", "1"), "/home/游戏");
  }
  {
    // A new file and one of ASCII only are written in UTF-8.
    TempFolder temp;
    ASSERT_TRUE(WriteSetting(temp / "new.ini", "1", "1", "/home/游戏"));
    EXPECT_EQ(ReadTestFile(temp / "new.ini"), utf8);
    WriteTestFile(temp / "ascii.ini", "[1]\r\n2=/home/a\r\n");
    ASSERT_TRUE(WriteSetting(temp / "ascii.ini", "1", "1", "/home/游戏"));
    EXPECT_EQ(ReadTestFile(temp / "ascii.ini"), Utf8(u8"[1]\r\n2=/home/a\r\n1=/home/游戏\r\n"));
  }

  // An earlier file is read as it is and written back whole in UTF-8, every other entry kept.
  TempFolder temp;
  const Text ini = temp / "tamberlode.ini";
  WriteTestFile(ini, "[1]\r\n1=\\home\\游戏\r\nClusterKey=k\r\n");
  EXPECT_EQ(ReadSetting(ini, "1", "1"), "\\home\\游戏");
  ASSERT_TRUE(WriteSetting(ini, "1", "2", "/home/服务器"));
  EXPECT_EQ(ReadTestFile(ini),
            Utf8(u8"[1]\r\n1=\\home\\游戏\r\nClusterKey=k\r\n2=/home/服务器\r\n"));
  EXPECT_EQ(ReadSetting(ini, "1", "1"), "\\home\\游戏");
  EXPECT_EQ(ReadSetting(ini, "1", "2"), "/home/服务器");
}

#endif

}  // namespace

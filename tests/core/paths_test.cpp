#include "core/paths.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(FolderOfPathTest, FolderOfExecutablePath) {
  EXPECT_EQ(FolderOfPath("C:\\Tools\\Server\\prog.exe"), "C:\\Tools\\Server");
  EXPECT_EQ(FolderOfPath("D:\\prog.exe"), "D:");
  EXPECT_EQ(FolderOfPath("\\home\\a\\tamberlode"), "\\home\\a");
  // The last backslash character, not a second byte 0x5C.
  EXPECT_EQ(FolderOfPath("C:\\a\\\x95\x5C.exe"), "C:\\a");
}

TEST(ParentFolderTest, OneFolderUpAndNothingAboveTheTop) {
  const std::pair<Text, Text> cases[] = {
      {"C:\\Games\\DST\\mods", "C:\\Games\\DST"},
      {"C:\\Games\\DST\\", "C:\\Games"},
      {"C:\\Games", "C:\\"},
      {"C:\\", ""},
      {"\\home\\a", "\\home"},
      {"\\home", "\\"},
      {"\\", ""},
      {"\\\\pc\\share\\dst", "\\\\pc\\share"},
      {"\\\\pc\\share", ""},
      {"relative", ""},
      // 運 (DF 5C) ends in the byte of a backslash but is no separator.
      {"C:\\運\\誠", "C:\\運"},
  };
  for (const auto& [folder, parent] : cases) {
    EXPECT_EQ(ParentFolder(folder), parent) << folder;
  }
}

TEST(WithTrailingSeparatorTest, JudgedByTheLastCharacter) {
  const std::pair<Text, Text> cases[] = {
      {"D:\\Game\\mods", "D:\\Game\\mods\\"},
      {"D:\\Game\\mods\\", "D:\\Game\\mods\\"},
      {"D:\\", "D:\\"},
      {"", "\\"},
      // 運 (DF 5C) and 誠 (D5 5C) end in the byte of a backslash but are no separator.
      {"D:\\Game\\mods\\運", "D:\\Game\\mods\\運\\"},
      {"C:\\Users\\誠", "C:\\Users\\誠\\"},
      {"C:\\Users\\誠\\", "C:\\Users\\誠\\"},
      {"運", "運\\"},
  };
  for (const auto& [folder, joined] : cases) {
    EXPECT_EQ(WithTrailingSeparator(folder), joined) << folder;
  }
}

}  // namespace

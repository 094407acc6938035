#include "mods/file_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "core/codepage.h"
#include "platform/files.h"
#include "platform/native_paths.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// What the handler was given, in order.
std::vector<std::pair<Text, Text>>& Visited() {
  static std::vector<std::pair<Text, Text>> visited;
  return visited;
}

void Record(const Text& fileName, const Text& fullPath) {
  Visited().emplace_back(fileName, fullPath);
}

std::vector<Text> VisitedPaths() {
  std::vector<Text> paths;
  for (const auto& [name, path] : Visited()) paths.push_back(path);
  return paths;
}

class FileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { Visited().clear(); }
  // The search's calls between folders, counted.
  BetweenFolders CountBetweenFolders() {
    return [this] { ++betweenFolders; };
  }
  TempFolder root;
  int betweenFolders = 0;
};

TEST_F(FileSearchTest, FilesBeforeFoldersDepthFirstInNtfsOrder) {
  for (const char* file : {"b.lua", "A.lua", "_x.lua", "10.lua", "9.lua", ".hidden.lua", "a.txt",
                           "sub2\\z.lua", "Sub1\\s.lua", "Sub1\\deep\\d.lua"}) {
    WriteTestFile(root / file, "--");
  }
  FindFiles(root.Path(), "*.lua", true, Record, CountBetweenFolders());

  const Text r = root.Path() + "\\";
  const std::vector<Text> expected = {
      r + ".hidden.lua", r + "10.lua", r + "9.lua",       r + "A.lua",
      r + "b.lua",       r + "_x.lua", r + "Sub1\\s.lua", r + "Sub1\\deep\\d.lua",
      r + "sub2\\z.lua"};
  EXPECT_EQ(VisitedPaths(), expected);
  EXPECT_EQ(Visited().front().first, ".hidden.lua");
  EXPECT_EQ(Visited().back().first, "z.lua");
  // Once after each walked subfolder: Sub1\deep, Sub1, sub2.
  EXPECT_EQ(betweenFolders, 3);
}

TEST_F(FileSearchTest, PatternGetsTheWildcardPrefixUnlessItHoldsStarDot) {
  for (const char* file :
       {"modinfo.lua", "a.modinfo.lua", "x.lua", "UPPER.LUA", "noext", "y.txt"}) {
    WriteTestFile(root / file, "");
  }
  struct Case {
    Text pattern;
    std::vector<Text> names;
  };
  const Case cases[] = {
      {"", {"a.modinfo.lua", "modinfo.lua", "noext", "UPPER.LUA", "x.lua", "y.txt"}},
      {"*", {"a.modinfo.lua", "modinfo.lua", "noext", "UPPER.LUA", "x.lua", "y.txt"}},
      {"*.lua", {"a.modinfo.lua", "modinfo.lua", "UPPER.LUA", "x.lua"}},
      {"modinfo.lua", {"a.modinfo.lua"}},
      {"x*.lua", {"x.lua"}},
      {"*.t?t", {"y.txt"}},
  };
  for (const Case& c : cases) {
    Visited().clear();
    FindFiles(root.Path(), c.pattern, false, Record);
    std::vector<Text> names;
    for (const auto& [name, path] : Visited()) names.push_back(name);
    EXPECT_EQ(names, c.names) << "pattern " << c.pattern;
  }
}

TEST_F(FileSearchTest, WithoutRecursionOnlyTheFolderItself) {
  WriteTestFile(root / "top.lua", "");
  WriteTestFile(root / "sub\\inner.lua", "");
  FindFiles(root.Path() + "\\", "*.lua", false, Record, CountBetweenFolders());
  EXPECT_EQ(VisitedPaths(), std::vector<Text>{root.Path() + "\\top.lua"});
  EXPECT_EQ(betweenFolders, 0);
}

TEST_F(FileSearchTest, MissingFolderYieldsNothing) {
  FindFiles(root / "absent", "*.lua", true, Record, CountBetweenFolders());
  EXPECT_TRUE(Visited().empty());
  EXPECT_EQ(betweenFolders, 0);
}

TEST_F(FileSearchTest, FoldersAreNeverHandedOverButReadOnlyFilesAre) {
  WriteTestFile(root / "dir.lua\\in.lua", "");
  WriteTestFile(root / "locked.lua", "");
  fs::permissions(platform::NativePath(root / "locked.lua"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  FindFiles(root.Path(), "*.lua", true, Record);
  const std::vector<Text> expected = {root / "locked.lua", root / "dir.lua\\in.lua"};
  EXPECT_EQ(VisitedPaths(), expected);
}

TEST(WildcardMatchesTest, AsTheWindowsFindFunctionsMatch) {
  const struct {
    Text wildcard;
    Text name;
    bool matches;
  } cases[] = {
      {"*.lua", "a.lua", true},
      {"*.lua", "B.LUA", true},
      {"*.lua", "a.lua.txt", false},
      {"*.lua", "lua", false},
      {"?b.txt", "ab.txt", true},
      {"?b.txt", "b.txt", false},
      {"a*.TXT", "abc.txt", true},
      {"lua.*", "lua", true},
      {"*.*", "noext", true},
      {"*.*", ".hidden", true},
      {"*.modinfo.lua", "modinfo.lua", false},
      {"*.模组", "甲.模组", true},
      {"*a*b*c", "xaxxbxxcx", false},
      {"none*", "other", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatches(c.wildcard, c.name), c.matches) << c.wildcard << " " << c.name;
  }
}

// The Windows build's standard library cannot make links.
#if !defined(_WIN32)
TEST_F(FileSearchTest, LinkLoopEndsAndNoFolderIsWalkedTwice) {
  WriteTestFile(root / "x.lua", "");
  WriteTestFile(root / "a\\y.lua", "");
  MakeTestFolders(root / "b");
  fs::create_directory_symlink(platform::NativePath(root.Path()),
                               platform::NativePath(root / "a\\loop"));
  fs::create_directory_symlink(platform::NativePath(root / "a"),
                               platform::NativePath(root / "b\\link"));

  FindFiles(root.Path(), "*.lua", true, Record);
  const std::vector<Text> expected = {root / "x.lua", root / "a\\y.lua"};
  EXPECT_EQ(VisitedPaths(), expected);
}
#endif

TEST_F(FileSearchTest, NameOutsideCodePage936IsFoundAndRead) {
  // Hangul and an emoji have no two-byte form in code page 936.
  const std::u16string wide = u"\uD55C\U0001F600.lua";
  {
    fs::path native = platform::NativePath(root.Path()) / fs::path(wide);
    std::ofstream(native, std::ios::binary) << "content";
  }
  FindFiles(root.Path(), "*.lua", false, Record);
  ASSERT_EQ(Visited().size(), 1u);
  EXPECT_EQ(Visited()[0].first, AnsiFromUtf16(wide));
  Bytes bytes;
  EXPECT_EQ(ReadFileIfThere(Visited()[0].second, bytes), FileRead::Read);
  EXPECT_EQ(bytes.data, "content");
}

TEST_F(FileSearchTest, TrailingBackslashIsJudgedByTheLastCharacter) {
  // 運 is DF 5C: its second byte is no backslash, so the folder gets one and is searched.
  const Text character = "運";
  WriteTestFile(root / (character + "a.lua"), "");
  WriteTestFile(root / (character + "\\inside.lua"), "");
  WriteTestFile(root / (character + "\\sub\\deep.lua"), "");
  FindFiles(root / character, "*.lua", true, Record);
  const std::vector<Text> expected = {root / (character + "\\inside.lua"),
                                      root / (character + "\\sub\\deep.lua")};
  EXPECT_EQ(VisitedPaths(), expected);
  ASSERT_FALSE(Visited().empty());
  EXPECT_EQ(Visited()[0].first, "inside.lua");

  // A folder that does end in a backslash gets no second one.
  Visited().clear();
  FindFiles(root / (character + "\\"), "*.lua", false, Record);
  EXPECT_EQ(VisitedPaths(), std::vector<Text>{root / (character + "\\inside.lua")});
}

}  // namespace

#include "platform/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "platform/native_paths.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Every entry of a wildcard search, by name.
std::map<Text, unsigned> Listing(
    const Text& wildcardPath,
    platform::SearchDetail detail = platform::SearchDetail::AllAttributes) {
  std::map<Text, unsigned> entries;
  platform::DirectoryEntry entry;
  platform::DirectorySearch* search = platform::StartDirectorySearch(wildcardPath, detail, entry);
  if (search == nullptr) return entries;
  do {
    entries[entry.name] = entry.attributes;
  } while (platform::NextDirectoryEntry(search, entry));
  platform::EndDirectorySearch(search);
  return entries;
}

TEST(DirectorySearch, AttributesFollowTheEntry) {
  TempFolder root;
  WriteTestFile(root / "plain.txt", "");
  WriteTestFile(root / ".dotted", "");
  WriteTestFile(root / "locked", "");
  MakeTestFolders(root / "folder");
  fs::permissions(platform::NativePath(root / "locked"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  std::map<Text, unsigned> entries = Listing(root / "*.*");
  const unsigned kept = platform::kAttributeReadOnly | platform::kAttributeHidden |
                        platform::kAttributeDirectory | platform::kAttributeArchive;
  EXPECT_EQ(entries.size(), 6u);  // "." and ".." too
  EXPECT_EQ(entries["folder"] & kept, platform::kAttributeDirectory);
  EXPECT_EQ(entries["plain.txt"] & kept, platform::kAttributeArchive);
  EXPECT_EQ(entries[".dotted"] & kept, platform::kAttributeArchive | platform::kAttributeHidden);
  EXPECT_EQ(entries["locked"] & kept, platform::kAttributeArchive | platform::kAttributeReadOnly);

  // Asked for the directory bit only, every entry still comes, files and folders told apart.
  const std::map<Text, unsigned> kinds = Listing(root / "*.*", platform::SearchDetail::FolderBit);
  EXPECT_EQ(kinds.size(), 6u);
  for (const auto& [name, attributes] : entries) {
    EXPECT_EQ(kinds.at(name) & platform::kAttributeDirectory,
              attributes & platform::kAttributeDirectory)
        << name;
  }

  // Limited to folders, the listing may drop files but keeps every folder.
  std::map<Text, unsigned> folders = Listing(root / "*.*", platform::SearchDetail::FoldersOnly);
  for (const Text& name : {Text("."), Text(".."), Text("folder")}) {
    EXPECT_EQ(folders.count(name), 1u) << name;
    EXPECT_EQ(folders[name] & platform::kAttributeDirectory, platform::kAttributeDirectory);
  }
}

TEST(DirectorySearch, WildcardOfTheLastComponent) {
  TempFolder root;
  for (const char* file : {"a.lua", "B.LUA", "a.lua.txt", "lua", "ab.txt", "abc.txt"}) {
    WriteTestFile(root / file, "");
  }
  struct Case {
    Text wildcard;
    std::vector<Text> names;
  };
  const Case cases[] = {
      {"*.lua", {"a.lua", "B.LUA"}},
      {"?b.txt", {"ab.txt"}},
      {"a*.TXT", {"a.lua.txt", "ab.txt", "abc.txt"}},
      {"lua.*", {"lua"}},
      {"none*", {}},
  };
  for (const Case& c : cases) {
    std::vector<Text> names;
    for (const auto& [name, attributes] : Listing(root / c.wildcard)) names.push_back(name);
    std::vector<Text> expected = c.names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << c.wildcard;
  }
  platform::DirectoryEntry entry;
  EXPECT_EQ(platform::StartDirectorySearch(root / "absent\\*.*",
                                           platform::SearchDetail::AllAttributes, entry),
            nullptr);
}

#if !defined(_WIN32)
// No Windows path can name such an entry, and the system's paths would read its "\" as a
// separator: "..\.." would lead out of the folder.
TEST(DirectorySearch, NamesHoldingABackslashAreLeftOut) {
  TempFolder root;
  WriteTestFile(root / "plain.lua", "");
  fs::create_directories(platform::NativePath(root.Path()) / "..\\..\\usr");
  WriteTestFile(root / "kept", "");
  std::ofstream(platform::NativePath(root.Path()) / "a\\b.lua") << "";
  std::vector<Text> names;
  for (const auto& [name, attributes] : Listing(root / "*.*")) names.push_back(name);
  EXPECT_EQ(names, (std::vector<Text>{".", "..", "kept", "plain.lua"}));
}
#endif

TEST(FolderIdentity, SameFolderSameKey) {
  TempFolder root;
  MakeTestFolders(root / "a\\b");
  const Text a = platform::FolderIdentity(root / "a");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(platform::FolderIdentity(root / "a\\b\\.."), a);
  EXPECT_EQ(platform::FolderIdentity(root / "a\\"), a);
  EXPECT_NE(platform::FolderIdentity(root / "a\\b"), a);
  EXPECT_EQ(platform::FolderIdentity(root / "missing"), "");
  WriteTestFile(root / "file", "");
  EXPECT_EQ(platform::FolderIdentity(root / "file"), "");
}

}  // namespace

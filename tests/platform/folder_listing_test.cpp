// The one listing of a folder: kinds, sizes, times and identities, links followed, and how names
// compare on each system.
#include "platform/folder_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/native_paths.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::map<Text, platform::FolderEntry> Listing(const Text& folder) {
  std::vector<platform::FolderEntry> entries;
  EXPECT_EQ(platform::ListFolder(folder, entries), FileFault::None) << folder;
  std::map<Text, platform::FolderEntry> byName;
  for (platform::FolderEntry& entry : entries) byName[entry.name] = std::move(entry);
  return byName;
}

TEST(ListFolderTest, FilesWithSizesAndTimesFoldersWithTheirIdentity) {
  TempFolder root;
  WriteTestFile(root / "five.txt", "12345");
  WriteTestFile(root / "empty", "");
  WriteTestFile(root / "模组\\inside.lua", "x");
  const std::map<Text, platform::FolderEntry> entries = Listing(root.Path());
  ASSERT_EQ(entries.size(), 3u) << "no \".\" or \"..\"";
  EXPECT_FALSE(entries.at("five.txt").isFolder);
  EXPECT_EQ(entries.at("five.txt").size, 5u);
  EXPECT_EQ(entries.at("empty").size, 0u);
  EXPECT_NE(entries.at("five.txt").modified, 0);
  const platform::FolderEntry& folder = entries.at("模组");
  EXPECT_TRUE(folder.isFolder);
  // Where the listing knows a folder's identity, it is the one FolderIdentity gives.
  if (!folder.identity.empty()) {
    EXPECT_EQ(folder.identity, platform::FolderIdentity(root / "模组"));
  }
}

TEST(ListFolderTest, AFolderThatCannotBeListedSaysWhy) {
  TempFolder root;
  WriteTestFile(root / "file", "");
  std::vector<platform::FolderEntry> entries;
  EXPECT_EQ(platform::ListFolder(root / "absent", entries), FileFault::NotFound);
  EXPECT_NE(platform::ListFolder(root / "file", entries), FileFault::None);
  EXPECT_TRUE(entries.empty());
}

#if !defined(_WIN32)
// No Windows path can name such an entry, and the system's paths would read its "\" as a
// separator: "..\.." would lead out of the folder. A link that leads nowhere is no entry either.
TEST(ListFolderTest, NamesHoldingABackslashAndBrokenLinksAreLeftOut) {
  TempFolder root;
  WriteTestFile(root / "plain.lua", "");
  fs::create_directories(platform::NativePath(root.Path()) / "..\\..\\usr");
  std::ofstream(platform::NativePath(root.Path()) / "a\\b.lua") << "";
  fs::create_symlink(platform::NativePath(root / "nowhere"), platform::NativePath(root / "broken"));
  fs::create_symlink(platform::NativePath(root / "plain.lua"),
                     platform::NativePath(root / "linked.lua"));
  const std::map<Text, platform::FolderEntry> entries = Listing(root.Path());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.count("plain.lua"), 1u);
  EXPECT_FALSE(entries.at("linked.lua").isFolder) << "a link is listed as what it leads to";
}

TEST(ResolvedFolderTest, LinksOnThePathAreFollowed) {
  TempFolder root;
  MakeTestFolders(root / "real\\inner");
  fs::create_directory_symlink(platform::NativePath(root / "real"),
                               platform::NativePath(root / "link"));
  EXPECT_EQ(platform::ResolvedFolder(root / "link\\inner"),
            platform::ResolvedFolder(root / "real\\inner"));
  EXPECT_NE(platform::ResolvedFolder(root / "real\\inner").find("real"), Text::npos);
  EXPECT_EQ(platform::ResolvedFolder(root / "absent"), "");
}
#endif

TEST(FolderIdentityTest, SameFolderSameKey) {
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

TEST(CompareNamesTest, AsTheFileSystemCompares) {
  const struct {
    Text a, b;
    int windows, linuxOrder;  // the sign of the comparison on each system
  } cases[] = {
      {"Main.lua", "main.lua", 0, -1},
      {"MODINFO.LUA", "modinfo.lua", 0, -1},
      {"a.lua", "b.lua", -1, -1},
      {"b.lua", "A.lua", 1, 1},
      {"模组", "模组", 0, 0},
      {"Ä", "ä", 0, -1},
      {"a", "ab", -1, -1},
  };
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  for (const auto& c : cases) {
#ifdef _WIN32
    EXPECT_EQ(sign(platform::CompareNames(c.a, c.b)), c.windows) << c.a << " " << c.b;
#else
    EXPECT_EQ(sign(platform::CompareNames(c.a, c.b)), c.linuxOrder) << c.a << " " << c.b;
#endif
  }
}

}  // namespace

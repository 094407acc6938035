// Folder copies and staged writes: where a destination stands to its source, what a copy leaves,
// and that a write never goes through a link.
#include "platform/folder_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/native_paths.h"
#include "tests/support/faults.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(FolderRelationTest, SameInsideOrApart) {
  TempFolder temp;
  MakeTestFolders(temp / "src\\sub");
  MakeTestFolders(temp / "other");
  const struct {
    Text destination;
    FolderRelation relation;
  } cases[] = {
      {temp / "src", FolderRelation::Same},
      {temp / "src\\", FolderRelation::Same},
      {temp / "src\\sub", FolderRelation::Inside},
      {temp / "src\\not\\made\\yet", FolderRelation::Inside},
      {temp / "other", FolderRelation::Apart},
      {temp / "srcx", FolderRelation::Apart},
      {temp.Path(), FolderRelation::Apart},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RelationOf(c.destination, temp / "src"), c.relation) << c.destination;
  }
}

TEST(CopyFolderTest, OntoItselfIsDoneAndIntoItselfIsRefusedWithNothingWritten) {
  TempFolder temp;
  WriteTestFile(temp / "src\\a.txt", "a");
  const auto before = TreeSnapshot(temp.Path());
  EXPECT_TRUE(CopyFolder(temp / "src", temp / "src"));
  EXPECT_FALSE(CopyFolder(temp / "src", temp / "src\\copy"));
  EXPECT_EQ(TreeSnapshot(temp.Path()), before);
}

TEST(CopyFolderTest, AFailedFileLeavesEveryDestinationFileAsItWasAndNoTemporary) {
  TempFolder temp;
  WriteTestFile(temp / "src\\a.txt", "new a");
  WriteTestFile(temp / "src\\big.bin", std::string(64 * 1024, 'b'));
  WriteTestFile(temp / "dst\\a.txt", "old a");
  WriteTestFile(temp / "dst\\big.bin", "old big");
  const auto before = TreeSnapshot(temp / "dst");
  {
#ifndef _WIN32
    FileSizeLimit full(32 * 1024);
#else
    HeldFile held(temp / "dst\\big.bin");
#endif
    EXPECT_FALSE(CopyFolder(temp / "src", temp / "dst"));
  }
  EXPECT_EQ(TreeSnapshot(temp / "dst"), before);
  EXPECT_TRUE(CopyFolder(temp / "src", temp / "dst")) << "and the next copy puts it right";
  EXPECT_EQ(ReadTestFile(temp / "dst\\big.bin"), std::string(64 * 1024, 'b'));
}

TEST(CopyFolderTest, FoldersMadeForAFailedCopyAreRemovedAgain) {
  TempFolder temp;
  WriteTestFile(temp / "src\\deep\\a.txt", "a");
  WriteTestFile(temp / "src\\deep\\big.bin", std::string(64 * 1024, 'b'));
  {
#ifndef _WIN32
    FileSizeLimit full(32 * 1024);
#else
    HeldFile held(temp / "src\\deep\\big.bin");
#endif
    EXPECT_FALSE(CopyFolder(temp / "src", temp / "new\\dst"));
  }
  EXPECT_FALSE(TestPathExists(temp / "new"));
}

#ifndef _WIN32
TEST(CopyFolderTest, ANameHoldingABackslashIsNotCopiedAnywhere) {
  TempFolder temp;
  WriteTestFile(temp / "src\\a.txt", "a");
  // On Linux a name may hold "\": as a path of the system's own it would lead two folders up.
  std::ofstream(platform::NativePath(temp / "src").string() + "/..\\..\\escaped.txt") << "x";
  EXPECT_TRUE(CopyFolder(temp / "src", temp / "deep\\dst"));
  EXPECT_EQ(ReadTestFile(temp / "deep\\dst\\a.txt"), "a");
  EXPECT_FALSE(TestPathExists(temp / "escaped.txt"));
  EXPECT_FALSE(TestPathExists(temp / "deep\\escaped.txt"));
  EXPECT_EQ(TreeSnapshot(temp / "deep\\dst").size(), 1u);
}

TEST(WriteFileBytesTest, ALinkIsReplacedAndItsTargetKept) {
  TempFolder temp;
  WriteTestFile(temp / "elsewhere.txt", "kept");
  fs::create_symlink(platform::NativePath(temp / "elsewhere.txt"),
                     platform::NativePath(temp / "cluster_token.txt"));
  ASSERT_TRUE(WriteFileBytes(temp / "cluster_token.txt", Bytes{"secret"}, true));
  EXPECT_EQ(ReadTestFile(temp / "elsewhere.txt"), "kept");
  EXPECT_FALSE(fs::is_symlink(platform::NativePath(temp / "cluster_token.txt")));
  EXPECT_EQ(ReadTestFile(temp / "cluster_token.txt"), "secret");
}
#endif

}  // namespace

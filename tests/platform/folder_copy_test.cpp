// Folder copies and staged writes: where a destination stands to its source, what a copy leaves,
// and that a write never goes through a link.
#include "platform/folder_copy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/file_calls.h"
#include "platform/files.h"
#include "platform/native_paths.h"
#include "platform/staging.h"
#include "tests/support/copy_folder.h"
#include "tests/support/faults.h"
#include "tests/support/test_support.h"

#ifdef _WIN32
#include "platform/win32/long_paths.h"
#include "platform/win32/wide.h"
#endif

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

// A rename that fails for good, after files before it were put in place: those are put back,
// so the destination is as it was, and the failure names the file and why.
TEST(CopyFolderTest, AFileThatCannotBePutInPlacePutsBackTheOthers) {
  TempFolder temp;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    WriteTestFile(temp / ("src\\" + Text(name)), std::string("new ") + name);
  }
  WriteTestFile(temp / "src\\sub\\d.txt", "new d");
  WriteTestFile(temp / "dst\\a.txt", "old a");
  WriteTestFile(temp / "dst\\c.txt", "old c");
  const auto before = TreeSnapshot(temp / "dst");
  const auto stamps = StampsUnder(temp / "dst");
  std::vector<FileFailure> failed;
  {
    FileCallFaults faults;
    faults.Fail(platform::FileCall::Rename, -1, FileFault::InUse, "dst\\c.txt");
    EXPECT_FALSE(CopyFolder(temp / "src", temp / "dst", &failed));
  }
  EXPECT_EQ(failed, (std::vector<FileFailure>{{temp / "dst\\c.txt", FileFault::InUse}}));
  EXPECT_EQ(TreeSnapshot(temp / "dst"), before);
  EXPECT_EQ(StampsUnder(temp / "dst"), stamps) << "the old files themselves are back";
  EXPECT_EQ(TemporaryFilesUnder(temp.Path()), std::vector<std::string>());
}

// Only a fault that may pass is waited for: a full disk fails at once.
TEST(CopyFolderTest, OnlyAFileHeldByAnotherProgramIsTriedAgain) {
  const struct {
    platform::FileCall call;
    int failures;
    FileFault fault;
    bool copied;
    int tried;  // failed attempts
  } cases[] = {
      {platform::FileCall::Copy, 2, FileFault::InUse, true, 2},
      {platform::FileCall::Rename, 4, FileFault::InUse, true, 4},
      {platform::FileCall::Remove, 3, FileFault::InUse, true, 3},
      {platform::FileCall::Copy, 1, FileFault::DiskFull, false, 1},
      {platform::FileCall::Rename, 1, FileFault::NotFound, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.call));
    TempFolder temp;
    WriteTestFile(temp / "src\\a.txt", "new a");
    // Of another size: two files written within one tick of the clock have the same time, and
    // one of the same size too would be unchanged, with nothing to copy.
    WriteTestFile(temp / "dst\\a.txt", "the old a");
    std::vector<FileFailure> failed;
    FileCallFaults faults;
    faults.Fail(c.call, c.failures, c.fault);
    EXPECT_EQ(CopyFolder(temp / "src", temp / "dst", &failed), c.copied);
    EXPECT_EQ(faults.Failed(c.call), c.tried);
    EXPECT_EQ(ReadTestFile(temp / "dst\\a.txt"), c.copied ? "new a" : "the old a");
    if (!c.copied) {
      ASSERT_EQ(failed.size(), 1u);
      EXPECT_EQ(failed[0].fault, c.fault);
    }
    EXPECT_EQ(TemporaryFilesUnder(temp.Path()), std::vector<std::string>());
  }
}

TEST(CopyFolderTest, ACopyIntoItselfIsNamedAsSuch) {
  TempFolder temp;
  WriteTestFile(temp / "src\\a.txt", "a");
  std::vector<FileFailure> failed;
  EXPECT_FALSE(CopyFolder(temp / "src", temp / "src\\copy", &failed));
  EXPECT_EQ(failed, (std::vector<FileFailure>{{temp / "src\\copy", FileFault::IntoItself}}));
}

// Names are matched as the file system matches them: on Windows a file whose name differs only in
// case is the same file, and stays unchanged when it is.
TEST(PlanFolderCopyTest, NamesMatchAsTheFileSystemMatchesThem) {
  TempFolder temp;
  WriteTestFile(temp / "src\\Scripts\\Main.lua", "main");
  ASSERT_TRUE(CopyFolder(temp / "src", temp / "dst"));
  fs::rename(platform::NativePath(temp / "dst\\Scripts\\Main.lua"),
             platform::NativePath(temp / "dst\\Scripts\\MAIN.LUA"));
  fs::rename(platform::NativePath(temp / "dst\\Scripts"),
             platform::NativePath(temp / "dst\\scripts"));
  const CopyPlan plan = PlanFolderCopy(temp / "src", temp / "dst");
  EXPECT_TRUE(plan.failed.empty());
#ifdef _WIN32
  EXPECT_TRUE(plan.files.empty()) << "the same file under the same name, in another case";
  EXPECT_TRUE(plan.folders.empty());
#else
  ASSERT_EQ(plan.files.size(), 1u) << "Linux names differ in case";
  EXPECT_EQ(plan.files[0].destination, temp / "dst\\Scripts\\Main.lua");
#endif
}

TEST(TemporaryNameTest, OnlyTheProgramsOwnFormIsOne) {
  const struct {
    Text name;
    bool temporary;
  } cases[] = {
      {".tl0123abcd-1", true},
      {".tl0123abcd-24681", true},
      {".tamberlode-tmp-0123456789ab-3", true},  // an earlier version's
      {".tl0123abcd-", false},
      {".tl0123abcd1", false},
      {".tl0123abcg-1", false},
      {".tl0123ABCD-1", false},
      {".tl0123abc-1", false},
      {".tl0123abcd-1x", false},
      {"a.tl0123abcd-1", false},
      {".tlx", false},
      {"modinfo.lua", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name;
}

TEST(WritableFolderCheckTest, AFolderToBeMadeIsCheckedWhereItWouldBeMade) {
  TempFolder temp;
  WriteTestFile(temp / "file", "in the way");
  EXPECT_EQ(WritableFolderCheck(temp / "new\\deeper"), (FileFailure{temp.Path(), FileFault::None}));
  EXPECT_FALSE(TestPathExists(temp / "new")) << "nothing is made by the check";
  EXPECT_EQ(WritableFolderCheck(temp / "file\\below"),
            (FileFailure{temp / "file", FileFault::NotAFolder}));
  EXPECT_EQ(TreeSnapshot(temp.Path()).size(), 1u) << "no trial file is left";
#ifndef _WIN32
  MakeTestFolders(temp / "locked");
  fs::permissions(platform::NativePath(temp / "locked"), fs::perms::owner_write,
                  fs::perm_options::remove);
  {
    PermissionsHold asAnyUser;
    EXPECT_EQ(WritableFolderCheck(temp / "locked\\mods"),
              (FileFailure{temp / "locked", FileFault::AccessDenied}));
  }
  fs::permissions(platform::NativePath(temp / "locked"), fs::perms::owner_write,
                  fs::perm_options::add);
#endif
}

// A run ended between writing its trial file in the server's mods folder and removing it leaves
// the file; the next check there removes it, and nothing else.
TEST(WritableFolderCheckTest, ATrialFileAnEndedRunLeftIsRemovedByTheNextCheck) {
  TempFolder temp;
  WriteTestFile(temp / ".tl0123abcd-0", "");
  WriteTestFile(temp / ".tl0123abcd-1", "a staged file of a run still writing");
  WriteTestFile(temp / "x.tl0123abcd-0", "the owner's");
  MakeTestFolders(temp / ".tl89abcdef-0");
  EXPECT_EQ(WritableFolderCheck(temp.Path()), (FileFailure{temp.Path(), FileFault::None}));
  const auto left = TreeSnapshot(temp.Path());
  EXPECT_EQ(left.count(".tl0123abcd-0"), 0u);
  EXPECT_EQ(left.count(".tl0123abcd-1"), 1u);
  EXPECT_EQ(left.count("x.tl0123abcd-0"), 1u);
  EXPECT_EQ(left.count(".tl89abcdef-0"), 1u) << "a folder is no trial file";
  EXPECT_EQ(left.size(), 3u);
}

#ifdef _WIN32
TEST(LongPathTest, EveryPathInTheFormWithoutTheLimit) {
  const struct {
    Text given;
    std::wstring handed;
  } cases[] = {
      {"C:\\DST\\mods", L"\\\\?\\C:\\DST\\mods"},
      {"C:\\DST\\mods\\", L"\\\\?\\C:\\DST\\mods"},
      {"C:\\DST\\.\\x\\..\\mods", L"\\\\?\\C:\\DST\\mods"},
      {"C:/DST/mods", L"\\\\?\\C:\\DST\\mods"},
      {"C:\\", L"\\\\?\\C:\\"},
      {"\\\\pc\\share\\DST", L"\\\\?\\UNC\\pc\\share\\DST"},
      {"\\\\?\\D:\\kept", L"\\\\?\\D:\\kept"},
      {"D:\\服务器\\mods", L"\\\\?\\D:\\\u670D\u52A1\u5668\\mods"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::LongPath(c.given), c.handed) << c.given;
}

// Wine applies no 260-character limit, so what shows the program works on Windows is what it hands
// the file functions: every path in the long form, every temporary no longer than its file's name
// or a short one, and a file the game could not open refused with that reason.
TEST(LongPathTest, CopiesIntoDeepFoldersHandTheSystemLongForms) {
  const Text shortName = "a.lua";
  const Text longName = "a_file_name_of_forty_characters_long.lua";
  for (const size_t folderLength : {200u, 230u, 255u}) {
    for (const Text& name : {shortName, longName}) {
      SCOPED_TRACE(std::to_string(folderLength) + " " + name);
      TempFolder temp;
      WriteTestFile(temp / ("src\\" + name), "content");
      // Padded to the length with a folder name of its own.
      Text destination = temp / "d";
      ASSERT_LT(platform::PlainPathLength(destination) + 2, folderLength);
      const size_t padding = folderLength - platform::PlainPathLength(destination) - 1;
      destination += '\\';
      destination.append(padding, 'x');
      ASSERT_EQ(platform::PlainPathLength(destination), folderLength);
      MakeTestFolders(destination);
      const bool fits = folderLength + 1 + name.size() < 260;

      std::vector<FileFailure> failed;
      std::vector<std::pair<platform::FileCall, Text>> calls;
      {
        FileCallFaults faults;
        EXPECT_EQ(CopyFolder(temp / "src", destination, &failed), fits);
        calls = faults.Calls();
      }
      ASSERT_FALSE(calls.empty());
      for (const auto& [call, path] : calls) {
        EXPECT_EQ(path.rfind("\\\\?\\", 0), 0u) << path;
        const Text last = path.substr(path.rfind('\\') + 1);
        if (IsTemporaryName(last)) {
          EXPECT_TRUE(last.size() <= name.size() || last.size() <= 16) << last;
        }
      }
      if (fits) {
        EXPECT_TRUE(failed.empty());
        EXPECT_EQ(ReadTestFile(destination + "\\" + name), "content");
      } else {
        EXPECT_EQ(failed,
                  (std::vector<FileFailure>{{destination + "\\" + name, FileFault::PathTooLong}}));
        EXPECT_FALSE(TestPathExists(destination + "\\" + name));
      }
      EXPECT_EQ(TemporaryFilesUnder(temp.Path()), std::vector<std::string>());
    }
  }
}
#endif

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

// A copied file's time is the source's rounded to what the destination's file system keeps: 2 s
// on FAT32, 10 ms on exFAT; in the listing's units (100 ns on Windows, 1 ns on Linux).
TEST(SameModifiedTimeTest, TimesAreAlikeToTheGranularityOfTheFileSystems) {
#ifdef _WIN32
  constexpr std::int64_t second = 10000000;
#else
  constexpr std::int64_t second = 1000000000;
#endif
  const struct {
    std::int64_t a, b, granularity;
    bool same;
  } cases[] = {
      {10 * second, 10 * second, 1, true},
      {10 * second, 10 * second + 1, 1, false},
      // FAT32 keeps even seconds: a copy may be up to 2 s off, either way.
      {10 * second + second / 2, 10 * second, 2 * second, true},
      {11 * second, 12 * second + second / 2, 2 * second, true},
      {10 * second, 12 * second, 2 * second, false},
      {10 * second, 8 * second - 1, 2 * second, false},
      // exFAT keeps hundredths of a second.
      {10 * second, 10 * second + second / 200, second / 100, true},
      {10 * second, 10 * second + second / 100, second / 100, false},
      {10 * second + second / 100 - 1, 10 * second, second / 100, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameModifiedTime(c.a, c.b, c.granularity), c.same)
        << c.a << " " << c.b << " " << c.granularity;
    EXPECT_EQ(SameModifiedTime(c.b, c.a, c.granularity), c.same) << "either way";
  }
}

// A scanner may hold a large new file while it unpacks it: the rename that puts it in place is
// tried the longer, the larger the file (2 s, and 1 s more for every 4 MB, 15 s at most), and
// tells when such a wait begins and ends. A small file held as long fails as held.
TEST(FileStagingTest, ANewFileHeldByAScannerIsWaitedForTheLongerTheLargerItIs) {
  using std::chrono::milliseconds;
  EXPECT_EQ(platform::RenamePatience(0), milliseconds(2000));
  EXPECT_EQ(platform::RenamePatience(4 * 1024 * 1024), milliseconds(3000));
  EXPECT_EQ(platform::RenamePatience(40 * 1024 * 1024), milliseconds(12000));
  EXPECT_EQ(platform::RenamePatience(std::uint64_t{1} << 40), milliseconds(15000));

  const struct {
    size_t bytes;
    bool putInPlace;
  } cases[] = {{8 * 1024 * 1024, true}, {1024, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    TempFolder temp;
    const Text target = temp / "big.bin";
    const std::string content(c.bytes, 'n');
    FileStaging staging;
    ASSERT_EQ(staging.StageBytes(target, Bytes{content}), FileFault::None);
    // Held for 3 s from the first attempt to put it in place.
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> first;
    platform::SetFileCallSeam([&first](platform::FileCall call, const Text& path) {
      if (call != platform::FileCall::Rename || path.find("big.bin") == Text::npos) {
        return FileFault::None;
      }
      if (!first) first = Clock::now();
      return Clock::now() - *first < std::chrono::seconds(3) ? FileFault::InUse : FileFault::None;
    });
    std::vector<bool> waits;
    std::vector<FileFailure> failed, notRestored;
    const bool put = staging.PutInPlace(failed, notRestored,
                                        [&waits](bool waiting) { waits.push_back(waiting); });
    platform::SetFileCallSeam(nullptr);
    staging.Finish();
    EXPECT_EQ(put, c.putInPlace);
    EXPECT_EQ(waits, (std::vector<bool>{true, false}));
    if (c.putInPlace) {
      EXPECT_EQ(ReadTestFile(target), content);
      EXPECT_TRUE(failed.empty());
    } else {
      EXPECT_EQ(ReadTestFile(target), "<missing>");
      EXPECT_EQ(failed, (std::vector<FileFailure>{{target, FileFault::InUse}}));
    }
    EXPECT_TRUE(notRestored.empty());
  }
}

}  // namespace

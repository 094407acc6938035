#include "platform/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/codepage.h"
#include "platform/folder_copy.h"
#include "platform/native_paths.h"
#include "tests/support/copy_folder.h"
#include "tests/support/test_support.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#else
#include <windows.h>

#include "platform/win32/wide.h"
#endif

namespace {

namespace fs = std::filesystem;

int EntriesIn(const Text& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(platform::NativePath(folder))) {
    ++count;
  }
  return count;
}

TEST(WriteFileBytesTest, ReplacesContentExactly) {
  TempFolder temp;
  const Text file = temp / "a.bin";
  ASSERT_TRUE(WriteFileBytes(file, Bytes{"a much longer first content"}));
  ASSERT_TRUE(WriteFileBytes(file, Bytes{std::string("x\0y", 3)}));
  EXPECT_EQ(ReadTestFile(file), std::string("x\0y", 3));
  ASSERT_TRUE(WriteFileBytes(file, Bytes{}));
  EXPECT_EQ(ReadTestFile(file), "");
  EXPECT_EQ(EntriesIn(temp.Path()), 1) << "no temporary file may stay behind";
}

TEST(WriteFileBytesTest, MissingFolderOrEmptyPathFails) {
  TempFolder temp;
  EXPECT_FALSE(WriteFileBytes(temp / "missing\\a.txt", Bytes{"x"}));
  EXPECT_FALSE(TestPathExists(temp / "missing"));
  EXPECT_FALSE(WriteFileBytes("", Bytes{"x"}));
  // A folder is never replaced by a file.
  MakeTestFolders(temp / "folder");
  EXPECT_FALSE(WriteFileBytes(temp / "folder", Bytes{"x"}));
  EXPECT_EQ(EntriesIn(temp.Path()), 1);
}

#ifndef _WIN32
TEST(WriteFileBytesTest, FailedWriteKeepsTheOldFile) {
  TempFolder temp;
  const Text file = temp / "cluster.ini";
  WriteTestFile(file, "good old content");
  // A file-size limit makes the write fail part way, even for root.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 4;
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool written = WriteFileBytes(file, Bytes{"new content that is longer than four bytes"});
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadTestFile(file), "good old content");
  EXPECT_EQ(EntriesIn(temp.Path()), 1);
}

TEST(ReadFileIfThereTest, PipeIsNoFileAndDoesNotBlock) {
  TempFolder temp;
  ASSERT_EQ(mkfifo(platform::NativePath(temp / "modinfo.lua").c_str(), 0600), 0);
  Bytes bytes;
  EXPECT_EQ(ReadFileIfThere(temp / "modinfo.lua", bytes), FileRead::Unreadable);
  EXPECT_EQ(bytes.data, "");
}

TEST(WriteFileBytesTest, OwnerOnlyFilesAreNotReadableByOthers) {
  TempFolder temp;
  ASSERT_TRUE(WriteFileBytes(temp / "token.txt", Bytes{"secret"}, true));
  ASSERT_TRUE(WriteFileBytes(temp / "plain.txt", Bytes{"public"}));
  struct stat info {};
  ASSERT_EQ(stat(platform::NativePath(temp / "token.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(platform::NativePath(temp / "plain.txt").c_str(), &info), 0);
  EXPECT_NE(info.st_mode & 0044, 0u);
}
#else
TEST(WriteFileBytesTest, FailedReplaceKeepsTheOldFile) {
  TempFolder temp;
  const Text file = temp / "cluster.ini";
  WriteTestFile(file, "good old content");
  // Another program holding the file open without sharing blocks the replacement.
  std::wstring wide = platform::NativePath(file).wstring();
  HANDLE held = CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  bool written = WriteFileBytes(file, Bytes{"new"});
  CloseHandle(held);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadTestFile(file), "good old content");
  EXPECT_EQ(EntriesIn(temp.Path()), 1);
}
#endif

TEST(ReadFileIfThereTest, WholeFileWithZeros) {
  TempFolder temp;
  WriteTestFile(temp / "z.bin", std::string("a\0b\0", 4));
  WriteTestFile(temp / "empty.bin", "");
  WriteTestFile(temp / "file", "x");
  const struct {
    Text path;
    FileRead read;
    std::string bytes;
  } cases[] = {
      {temp / "z.bin", FileRead::Read, std::string("a\0b\0", 4)},
      {temp / "empty.bin", FileRead::Read, ""},
      {temp / "missing.bin", FileRead::Missing, ""},
      {temp / "missing\\below.bin", FileRead::Missing, ""},
      {temp / "file\\below.bin", FileRead::Missing, ""},
      {"", FileRead::Missing, ""},
      {temp.Path(), FileRead::Unreadable, ""},
  };
  for (const auto& c : cases) {
    Bytes bytes{"left over"};
    EXPECT_EQ(ReadFileIfThere(c.path, bytes), c.read) << c.path;
    EXPECT_EQ(bytes.data, c.bytes) << c.path;
  }
}

TEST(PathsTest, NameOutsideCodePage936RoundTrips) {
  TempFolder temp;
  // "模组 😀 À.lua": the emoji and the accented letter exist only as four-byte forms.
  const Text name = Utf8ToAnsi("\xE6\xA8\xA1\xE7\xBB\x84 \xF0\x9F\x98\x80 \xC3\x80.lua");
  ASSERT_TRUE(WriteFileBytes(temp / name, Bytes{"content"}));
  Text found;
  for (const auto& entry : fs::directory_iterator(platform::NativePath(temp.Path()))) {
    found = platform::PathText(entry.path().filename());
  }
  EXPECT_EQ(found, name);
  Bytes bytes;
  EXPECT_EQ(ReadFileIfThere(temp / found, bytes), FileRead::Read);
  EXPECT_EQ(bytes.data, "content");
  EXPECT_EQ(platform::PathText(platform::NativePath(temp / name)), temp / name);
}

TEST(CopyFolderTest, CopiesTreeCreatesParentsReplacesFiles) {
  TempFolder temp;
  WriteTestFile(temp / "src\\a.txt", "new a");
  WriteTestFile(temp / "src\\sub\\b.txt", "b");
  MakeTestFolders(temp / "src\\empty");
  WriteTestFile(temp / "dst\\deep\\copy\\a.txt", "old a");
  WriteTestFile(temp / "dst\\deep\\copy\\keep.txt", "kept");
  EXPECT_TRUE(CopyFolder(temp / "src", temp / "dst\\deep\\copy"));
  EXPECT_EQ(ReadTestFile(temp / "dst\\deep\\copy\\a.txt"), "new a");
  EXPECT_EQ(ReadTestFile(temp / "dst\\deep\\copy\\sub\\b.txt"), "b");
  EXPECT_EQ(ReadTestFile(temp / "dst\\deep\\copy\\keep.txt"), "kept");
  EXPECT_TRUE(FolderExists(temp / "dst\\deep\\copy\\empty"));
  EXPECT_TRUE(CopyFolder(temp / "src", temp / "new\\parents\\copy"));
  EXPECT_EQ(ReadTestFile(temp / "new\\parents\\copy\\sub\\b.txt"), "b");
}

TEST(CopyFolderTest, MissingSourceOrBlockedDestinationFails) {
  TempFolder temp;
  EXPECT_FALSE(CopyFolder(temp / "missing", temp / "dst"));
  EXPECT_FALSE(CopyFolder("", temp / "dst"));
  // A file where a folder of the destination must go cannot be written through, even by root.
  WriteTestFile(temp / "src\\a.txt", "a");
  WriteTestFile(temp / "blocked", "a file");
  EXPECT_FALSE(CopyFolder(temp / "src", temp / "blocked\\copy"));
  WriteTestFile(temp / "dst\\sub", "a file named like a source folder");
  WriteTestFile(temp / "dst\\a.txt", "old a");
  WriteTestFile(temp / "src\\sub\\b.txt", "b");
  EXPECT_FALSE(CopyFolder(temp / "src", temp / "dst"));
  EXPECT_EQ(ReadTestFile(temp / "dst\\a.txt"), "old a") << "nothing is put in place";
  EXPECT_EQ(EntriesIn(temp / "dst"), 2) << "no temporary file is left";
}

#ifndef _WIN32
TEST(CopyFolderTest, LinksAreFollowedAndALoopIsPassedOver) {
  TempFolder temp;
  WriteTestFile(temp / "src\\a.txt", "a");
  WriteTestFile(temp / "other\\o.txt", "o");
  fs::create_directory_symlink(platform::NativePath(temp / "src"),
                               platform::NativePath(temp / "src\\loop"));
  fs::create_directory_symlink(platform::NativePath(temp / "other"),
                               platform::NativePath(temp / "src\\linked"));
  EXPECT_TRUE(CopyFolder(temp / "src", temp / "dst"));
  EXPECT_EQ(ReadTestFile(temp / "dst\\a.txt"), "a");
  EXPECT_EQ(ReadTestFile(temp / "dst\\linked\\o.txt"), "o");
  EXPECT_FALSE(TestPathExists(temp / "dst\\loop")) << "the loop is passed over";
}

#endif

#ifdef _WIN32
// Another program's handle to the file, with the sharing it grants, until it lets go.
class OtherHandle {
 public:
  OtherHandle(const Text& path, DWORD access, DWORD sharing)
      : handle_(CreateFileW(platform::Wide(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OtherHandle() { LetGo(); }
  OtherHandle(const OtherHandle&) = delete;
  OtherHandle& operator=(const OtherHandle&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void LetGo() {
    if (Held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

// A sync client or an editor holds the file open for writing and shares it; a scanner holds a new
// file without sharing for a moment. A read shares reading, writing and removal, and waits for
// the moment to pass; a file held for good is unreadable, and says it is in use.
TEST(ReadFileIfThereTest, AFileOthersHoldIsReadWhenTheyShareItOrOnceTheyLetGo) {
  TempFolder temp;
  const Text file = temp / "tamberlode.ini";
  WriteTestFile(file, "[1]\r\n1=C:\\c\r\n");
  Bytes bytes;
  FileFault why = FileFault::Other;
  {
    OtherHandle writer(file, GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(writer.Held());
    EXPECT_EQ(ReadFileIfThere(file, bytes, &why), FileRead::Read);
    EXPECT_EQ(bytes.data, "[1]\r\n1=C:\\c\r\n");
    EXPECT_EQ(why, FileFault::None);
  }
  {
    OtherHandle scanner(file, GENERIC_READ, 0);
    ASSERT_TRUE(scanner.Held());
    std::thread letGo([&scanner] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      scanner.LetGo();
    });
    EXPECT_EQ(ReadFileIfThere(file, bytes, &why), FileRead::Read);
    letGo.join();
    EXPECT_EQ(bytes.data, "[1]\r\n1=C:\\c\r\n");
  }
  {
    OtherHandle holder(file, GENERIC_READ, 0);
    ASSERT_TRUE(holder.Held());
    EXPECT_EQ(ReadFileIfThere(file, bytes, &why), FileRead::Unreadable);
    EXPECT_EQ(why, FileFault::InUse);
    EXPECT_EQ(bytes.data, "");
  }
}
#endif

}  // namespace

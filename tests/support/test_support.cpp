#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepage.h"
#include "platform/files.h"
#include "platform/staging.h"
#ifdef _WIN32
#include <windows.h>

#include "platform/win32/wide.h"
#else
#include <sys/stat.h>
#endif
#include "platform/native_paths.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  unsigned char random[8];
  EXPECT_TRUE(platform::SecureRandomBytes(random, sizeof random));
  std::string name = "tamberlode-test-";
  for (unsigned char b : random) name += "0123456789abcdef"[b & 15];
  // Beside the test program in the build tree, not in the system's folder for temporary files: a
  // program run from there refuses to start, as one unpacked there by an archiver would.
  fs::path folder =
      platform::NativePath(platform::ExecutablePath()).parent_path() / "test-folders" / name;
  fs::create_directories(folder);
  path_ = platform::PathText(folder);
  native_ = folder;
}

Text TempFolder::Shown(const Text& relative) const {
#ifdef _WIN32
  // No byte of a double-byte character is a "/".
  Text windows = relative;
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return path_ + "\\" + windows;
#else
  return Utf8ToAnsi(native_.string()) + "/" + relative;
#endif
}

TempFolder::~TempFolder() {
  std::error_code error;
  fs::path folder = platform::NativePath(path_);
  // Folders made read-only by a test must be writable again to be removed.
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  fs::remove_all(folder, error);
}

std::string Utf8(const Text& text) {
  return AnsiToUtf8Bytes(text).data;
}

void MakeTestFolders(const Text& path) {
  fs::create_directories(platform::NativePath(path));
}

void WriteTestFile(const Text& path, const std::string& bytes) {
  fs::path native = platform::NativePath(path);
  fs::create_directories(native.parent_path());
  std::ofstream file(native, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << path;
}

std::string ReadTestFile(const Text& path) {
  std::ifstream file(platform::NativePath(path), std::ios::binary | std::ios::ate);
  if (!file) return "<missing>";
  // Read at its size in one go: snapshots hold programs of tens of megabytes, and a growing
  // buffer copied again and again made them most of the command-line tests' time.
  const std::streamoff size = file.tellg();
  std::string content(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  file.seekg(0);
  file.read(content.data(), static_cast<std::streamsize>(content.size()));
  content.resize(static_cast<size_t>(file.gcount()));
  // A file that grew meanwhile is read to its end.
  char more[4096];
  while (file.read(more, sizeof more) || file.gcount() > 0) content.append(more, file.gcount());
  return content;
}

bool TestPathExists(const Text& path) {
  std::error_code error;
  return fs::exists(platform::NativePath(path), error);
}

void RemoveTestTree(const Text& path) {
  std::error_code ignored;
  std::filesystem::remove_all(platform::NativePath(path), ignored);
}

namespace {

// A file's bytes, or for a large one (a program, a mod's big file) its size and a digest, read
// through a small buffer: copying tens of megabytes into each snapshot made it most of the time of
// the tests that take them.
std::string SnapshotOfFile(const fs::path& path) {
  constexpr std::uintmax_t kWholeUpTo = 256 * 1024;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size <= kWholeUpTo) return ReadTestFile(platform::PathText(path));
  std::ifstream file(path, std::ios::binary);
  if (!file) return "<missing>";
  std::vector<char> buffer(64 * 1024);
  std::uintmax_t read = 0;
  size_t digest = 0;
  while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
         file.gcount() > 0) {
    const auto count = static_cast<size_t>(file.gcount());
    read += count;
    digest =
        digest * 1000003 ^ std::hash<std::string_view>()(std::string_view(buffer.data(), count));
  }
  std::string summary = std::to_string(read);
  summary.append(" bytes, digest ").append(std::to_string(digest));
  return summary.insert(0, 1, '<').append(1, '>');
}

}  // namespace

std::map<std::string, std::string> TreeSnapshot(const Text& folder) {
  std::map<std::string, std::string> tree;
  const fs::path root = platform::NativePath(folder);
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::u8string relative = it->path().lexically_relative(root).u8string();
    tree[std::string(relative.begin(), relative.end())] = it->is_symlink(error) ? "<link>"
                                                          : it->is_directory(error)
                                                              ? "<folder>"
                                                              : SnapshotOfFile(it->path());
  }
  return tree;
}

std::vector<std::string> TemporaryFilesUnder(const Text& folder) {
  std::vector<std::string> found;
  for (const auto& [path, content] : TreeSnapshot(folder)) {
    const size_t name = path.find_last_of("/\\");
    if (IsTemporaryName(Utf8ToAnsi(path.substr(name == std::string::npos ? 0 : name + 1)))) {
      found.push_back(path);
    }
  }
  return found;
}

std::string FileStamp(const Text& path) {
#ifdef _WIN32
  HANDLE file = CreateFileW(platform::Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  BY_HANDLE_FILE_INFORMATION info{};
  GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  return std::to_string(info.nFileIndexHigh) + "." + std::to_string(info.nFileIndexLow) + ":" +
         std::to_string(info.ftLastWriteTime.dwHighDateTime) + "." +
         std::to_string(info.ftLastWriteTime.dwLowDateTime);
#else
  struct stat info {};
  if (stat(platform::NativePath(path).c_str(), &info) != 0) return "<missing>";
  return std::to_string(info.st_ino) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
#endif
}

std::map<std::string, std::string> StampsUnder(const Text& folder) {
  std::map<std::string, std::string> stamps;
  const fs::path root = platform::NativePath(folder);
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::u8string relative = it->path().lexically_relative(root).u8string();
    stamps[std::string(relative.begin(), relative.end())] =
        FileStamp(platform::PathText(it->path()));
  }
  return stamps;
}

void PrintTo(const FileFailure& failure, std::ostream* out) {
  *out << "{" << Utf8(failure.path) << ", fault " << static_cast<int>(failure.fault.Which()) << " ("
       << failure.fault.SystemError() << ")"
       << "}";
}
platform::ProgramFolders ProgramFoldersIn(const Text& folder) {
  return {folder + "\\tamberlode.ini", Text(), folder};
}

#ifndef _WIN32
ScopedEnvironment::~ScopedEnvironment() {
  // Backwards, so a variable set twice ends with the value it had first.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second) {
      setenv(it->first.c_str(), it->second->c_str(), 1);
    } else {
      unsetenv(it->first.c_str());
    }
  }
}

void ScopedEnvironment::Set(const std::string& name, const std::optional<std::string>& value) {
  const char* old = std::getenv(name.c_str());
  saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}

void ScopedEnvironment::SetFolder(const std::string& name, const Text& folder) {
  Set(name, platform::NativePath(folder).string());
}
#endif

#ifdef _WIN32
TemporaryFolderSetting::TemporaryFolderSetting(const Text& folder) {
  wchar_t buffer[32768];
  const DWORD length = GetEnvironmentVariableW(L"TMP", buffer, 32768);
  if (length > 0 && length < 32768) saved_ = std::wstring(buffer, length);
  SetEnvironmentVariableW(L"TMP", platform::Wide(folder).c_str());
}

TemporaryFolderSetting::~TemporaryFolderSetting() {
  SetEnvironmentVariableW(L"TMP", saved_ ? saved_->c_str() : nullptr);
}

std::vector<Text> SameFolderForms(const Text& folder) {
  std::vector<Text> forms = {folder};
  wchar_t buffer[32768];
  const DWORD length = GetShortPathNameW(platform::Wide(folder).c_str(), buffer, 32768);
  if (length > 0 && length < 32768) {
    const Text shortForm = platform::FromWide(buffer, length);
    if (shortForm != folder) forms.push_back(shortForm);
  }
  return forms;
}
#else
TemporaryFolderSetting::TemporaryFolderSetting(const Text& folder) {
  environment_.SetFolder("TMPDIR", folder);
}

TemporaryFolderSetting::~TemporaryFolderSetting() = default;

std::vector<Text> SameFolderForms(const Text& folder) {
  const Text link = folder + "-link";
  std::error_code error;
  fs::create_directory_symlink(platform::NativePath(folder), platform::NativePath(link), error);
  if (error) return {folder};
  return {folder, link};
}
#endif

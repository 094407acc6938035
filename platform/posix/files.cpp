// Linux files and folders.
// Services: NativePath, PathText, ExecutablePath, ReadWholeFile, MakeOneFolder, DocumentsFolder,
// SecureRandomBytes, MakeCurrentFolder, IsFolder, IsLink (the replacing writes are in replace.cpp).
#include "platform/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "core/codepage.h"
#include "platform/native_files.h"
#include "platform/native_paths.h"

namespace platform {

std::filesystem::path NativePath(const Text& path) {
  std::string utf8 = AnsiToUtf8Bytes(path).data;
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return std::filesystem::path(utf8);
}

Text PathText(const std::filesystem::path& path) {
  std::string utf8 = path.native();
  std::replace(utf8.begin(), utf8.end(), '/', '\\');
  return Utf8ToAnsi(utf8);
}

Text ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? Text() : PathText(path);
}

Bytes ReadWholeFile(const Text& path) {
  // Non-blocking, so a pipe or device under that name cannot hold the program; only regular files
  // are read.
  int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Bytes();
  Bytes bytes;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Bytes();
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes = Bytes();
      break;
    }
    if (n == 0) break;
    bytes.data.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return bytes;
}

bool MakeOneFolder(const Text& path) {
  return !path.empty() && mkdir(NativePath(path).c_str(), 0777) == 0;
}

namespace {

// XDG_DOCUMENTS_DIR of user-dirs.dirs, with "$HOME" expanded; empty when not set there.
std::string XdgDocumentsDir(const std::string& home) {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  std::string config =
      (configHome != nullptr && configHome[0] == '/') ? std::string(configHome) : home + "/.config";
  std::ifstream file(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(file, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    if (value.size() < 2 || value.front() != '"' || value.find('"', 1) == std::string::npos) {
      continue;
    }
    value = value.substr(1, value.find('"', 1) - 1);
    if (value.rfind("$HOME", 0) == 0) return home + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return std::string();
}

}  // namespace

Text DocumentsFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return Text();
  std::string documents = XdgDocumentsDir(home);
  if (documents.empty()) documents = std::string(home) + "/Documents";
  while (documents.size() > 1 && documents.back() == '/') documents.pop_back();
  return PathText(documents);
}

bool SecureRandomBytes(unsigned char* buffer, int count) {
  size_t done = 0;
  while (done < static_cast<size_t>(count)) {
    ssize_t n = getrandom(buffer + done, static_cast<size_t>(count) - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool MakeCurrentFolder(const Text& path) {
  return !path.empty() && chdir(NativePath(path).c_str()) == 0;
}

}  // namespace platform

namespace platform {

bool IsLink(const Text& path) {
  struct stat info {};
  return !path.empty() && lstat(NativePath(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool IsFolder(const Text& path) {
  struct stat info {};
  return !path.empty() && stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform

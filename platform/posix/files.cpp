// Linux: the running program and the system's random source.
// Services: ExecutablePath, MakeCurrentFolder, AbsoluteFolder, SecureRandomBytes,
// OpenableByEveryProgram.
#include "platform/files.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/native_paths.h"

namespace platform {

Text ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? Text() : PathText(path);
}

Text AbsoluteFolder(const Text& given) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(NativePath(given), error);
  if (error) return Text();
  path = path.lexically_normal();
  while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return PathText(path);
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

bool OpenableByEveryProgram(const Text& path) {
  // A byte of code page 936 text gives at most three of UTF-8 (a lone 0x80 is the euro sign): a
  // path short enough even then needs no conversion, which a copy would make for every file.
  if (path.size() * 3 < PATH_MAX) return true;
  return NativePath(path).string().size() < PATH_MAX;
}

bool MakeCurrentFolder(const Text& path) {
  return !path.empty() && chdir(NativePath(path).c_str()) == 0;
}

}  // namespace platform

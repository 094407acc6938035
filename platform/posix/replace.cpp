// Linux: new files beside their targets, and putting them in place.
// Services: HoldsExactly, WriteNewFileFor, CopyToNewFile, CanReplace, ReplaceWith, RemoveFile,
// RemoveEmptyFolder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/native_files.h"
#include "platform/native_paths.h"

namespace platform {

namespace {

bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The process's file-creation mask, read once: reading it means setting it.
mode_t CreationMask() {
  static const mode_t mask = [] {
    const mode_t current = umask(0);
    umask(current);
    return current;
  }();
  return mask;
}

mode_t NewFileMode() {
  return 0666 & ~CreationMask();
}

// Creates the file exclusively with the mode, then runs the work on it; removes it when anything
// fails.
template <typename Work>
bool NewFile(const std::string& path, mode_t mode, Work work) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  // The mask may have taken bits the mode asks for.
  bool ok = ((mode & CreationMask()) == 0 || fchmod(fd, mode) == 0) && work(fd);
  ok = close(fd) == 0 && ok;
  if (!ok) unlink(path.c_str());
  return ok;
}

// Copies the size's bytes of in to out: in the kernel where it can, else through a buffer. A file
// that grows meanwhile is copied as far as its size was; its time tells the next copy it changed.
bool CopyBytes(int in, int out, off_t size) {
  off_t left = size;
  while (left > 0) {
    const ssize_t n = copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(left), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
      break;
    }
    if (n < 0) return false;
    if (n == 0) return true;  // the file shrank meanwhile
    left -= n;
  }
  char buffer[1 << 16];
  while (left > 0) {
    const ssize_t n = read(in, buffer, static_cast<size_t>(std::min<off_t>(left, sizeof buffer)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(out, buffer, static_cast<size_t>(n))) return false;
    left -= n;
  }
  return true;
}

}  // namespace

bool HoldsExactly(const Text& target, const Bytes& bytes, bool ownerOnly) {
  const std::string path = NativePath(target).string();
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<size_t>(info.st_size) != bytes.data.size() ||
      (ownerOnly && (info.st_mode & 0077) != 0)) {
    return false;
  }
  return ReadWholeFile(target) == bytes;
}

bool WriteNewFileFor(const Text& file, const Text& target, const Bytes& bytes, bool ownerOnly,
                     bool flush) {
  struct stat existing {};
  const bool exists = stat(NativePath(target).c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const mode_t mode = ownerOnly ? 0600 : exists ? existing.st_mode & 07777 : NewFileMode();
  return NewFile(NativePath(file).string(), mode, [&](int fd) {
    return WriteAll(fd, bytes.data.data(), bytes.data.size()) && (!flush || fsync(fd) == 0);
  });
}

bool CopyToNewFile(const Text& source, const Text& file) {
  int in = open(NativePath(source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return false;
  struct stat info {};
  bool ok = fstat(in, &info) == 0 && S_ISREG(info.st_mode) &&
            NewFile(NativePath(file).string(), info.st_mode & 07777, [&](int out) {
              // The copy carries the source's time, so an unchanged file is known later.
              const struct timespec times[2] = {info.st_atim, info.st_mtim};
              return CopyBytes(in, out, info.st_size) && futimens(out, times) == 0;
            });
  close(in);
  return ok;
}

bool CanReplace(const Text& target) {
  const std::string path = NativePath(target).string();
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  // A folder, or a link to one, is never replaced by a file.
  if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0) return true;
  return !S_ISDIR(info.st_mode);
}

bool ReplaceWith(const Text& file, const Text& target) {
  // rename replaces the entry itself: a link at the target is replaced, its target untouched.
  return rename(NativePath(file).c_str(), NativePath(target).c_str()) == 0;
}

bool RemoveFile(const Text& path) {
  return unlink(NativePath(path).c_str()) == 0;
}

bool RemoveEmptyFolder(const Text& path) {
  return rmdir(NativePath(path).c_str()) == 0;
}

}  // namespace platform

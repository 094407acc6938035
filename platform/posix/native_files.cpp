// Linux: whole files, folders, and new files beside their targets put in place.
// Services: ReadFilePieces, MakeOneFolder, IsFolder, Exists,
// HoldsExactly, WriteNewFileFor, CopyToNewFile, KeepAside, CanReplace,
// ReplaceWith, RemoveFile, RemoveEmptyFolder.
#include "platform/native_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/file_calls.h"
#include "platform/posix/utf8_path.h"

namespace platform {

namespace {

FileFault Failed() {
  return LastErrorFault();
}

FileFault Checked(bool ok) {
  return ok ? FileFault::None : LastErrorFault();
}

bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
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
// fails. The fault is the first call's that failed.
template <typename Work>
FileFault NewFile(const Text& file, mode_t mode, Work work) {
  const std::string path = Utf8Path(file);
  int fd = -1;
  const FileFault created = Attempt(FileCall::Create, file, [&] {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return fd < 0 ? Failed() : FileFault::None;
  });
  if (created != FileFault::None) return created;
  // The mask may have taken bits the mode asks for.
  FileFault fault = Checked((mode & CreationMask()) == 0 || fchmod(fd, mode) == 0);
  if (fault == FileFault::None) fault = Checked(work(fd));
  const FileFault closed = Checked(close(fd) == 0);
  if (fault == FileFault::None) fault = closed;
  if (fault != FileFault::None) unlink(path.c_str());
  return fault;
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

// Makes a rename in the folder of the path last across a power cut.
bool SyncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

}  // namespace

FileRead ReadFilePieces(const Text& path, const std::function<bool(std::string_view)>& take,
                        FileFault& why) {
  why = FileFault::None;
  // Non-blocking, so a pipe or device under that name cannot hold the program; only regular files
  // are read.
  int fd = -1;
  const FileFault opened = WithRetries(FileCall::Open, path, [&] {
    fd = open(Utf8Path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    return fd < 0 ? Failed() : FileFault::None;
  });
  // A file standing where a folder of the path must be: nothing of that name is there.
  if (opened == FileFault::NotFound || opened == FileFault::NotAFolder) return FileRead::Missing;
  why = opened;
  if (opened != FileFault::None) return FileRead::Unreadable;
  struct stat info {};
  const bool looked = fstat(fd, &info) == 0;
  if (!looked || !S_ISREG(info.st_mode)) {
    why = !looked ? Failed() : S_ISDIR(info.st_mode) ? FileFault::FolderInTheWay : FileFault::Other;
    close(fd);
    return FileRead::Unreadable;
  }
  off_t left = info.st_size;
  char buffer[65536];
  while (left > 0) {
    const size_t wanted = static_cast<size_t>(std::min<off_t>(left, sizeof buffer));
    ssize_t n = read(fd, buffer, wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = Failed();
      close(fd);
      return FileRead::Unreadable;
    }
    if (n == 0) break;  // cut short since it was opened
    left -= n;
    if (!take(std::string_view(buffer, static_cast<size_t>(n)))) break;
  }
  close(fd);
  return FileRead::Read;
}

FileFault MakeOneFolder(const Text& path) {
  if (path.empty()) return FileFault::NotFound;
  return Attempt(FileCall::MakeFolder, path,
                 [&] { return Checked(mkdir(Utf8Path(path).c_str(), 0777) == 0); });
}

bool IsFolder(const Text& path) {
  struct stat info {};
  return !path.empty() && stat(Utf8Path(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const Text& path) {
  struct stat info {};
  return !path.empty() && lstat(Utf8Path(path).c_str(), &info) == 0;
}

bool HoldsExactly(const Text& target, const Bytes& bytes, bool ownerOnly) {
  const std::string path = Utf8Path(target);
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<size_t>(info.st_size) != bytes.data.size() ||
      (ownerOnly && (info.st_mode & 0077) != 0)) {
    return false;
  }
  Bytes held;
  FileFault ignored;
  return ReadWholeFile(target, held, ignored) == FileRead::Read && held == bytes;
}

FileFault WriteNewFileFor(const Text& file, const Text& target, const Bytes& bytes, bool ownerOnly,
                          bool flush) {
  struct stat existing {};
  const bool exists = stat(Utf8Path(target).c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const mode_t mode = ownerOnly ? 0600 : exists ? existing.st_mode & 07777 : NewFileMode();
  return NewFile(file, mode, [&](int fd) {
    return WriteAll(fd, bytes.data.data(), bytes.data.size()) && (!flush || fsync(fd) == 0);
  });
}

FileFault CopyToNewFile(const Text& source, const Text& file) {
  int in = -1;
  const FileFault opened = WithRetries(FileCall::Copy, source, [&] {
    in = open(Utf8Path(source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    return in < 0 ? Failed() : FileFault::None;
  });
  if (opened != FileFault::None) return opened;
  struct stat info {};
  FileFault fault = Checked(fstat(in, &info) == 0);
  if (fault == FileFault::None && !S_ISREG(info.st_mode)) fault = FileFault::Other;
  if (fault == FileFault::None) {
    fault = NewFile(file, info.st_mode & 07777, [&](int out) {
      // The copy carries the source's time, so an unchanged file is known later.
      const struct timespec times[2] = {info.st_atim, info.st_mtim};
      return CopyBytes(in, out, info.st_size) && futimens(out, times) == 0;
    });
  }
  close(in);
  return fault;
}

FileFault KeepAside(const Text& target, const Text& backup) {
  const std::string from = Utf8Path(target);
  const std::string to = Utf8Path(backup);
  // The link itself when the target is one, never what it leads to.
  const FileFault linked =
      Attempt(FileCall::Link, backup, [&] { return Checked(link(from.c_str(), to.c_str()) == 0); });
  if (linked == FileFault::None || linked == FileFault::NotFound) return linked;
  struct stat info {};
  if (lstat(from.c_str(), &info) != 0) return Failed();
  // A file system without hard links keeps a copy instead.
  return S_ISREG(info.st_mode) ? CopyToNewFile(target, backup) : linked;
}

FileFault CanReplace(const Text& target) {
  const std::string path = Utf8Path(target);
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? FileFault::None : Failed();
  // A folder, or a link to one, is never replaced by a file.
  if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0) return FileFault::None;
  return S_ISDIR(info.st_mode) ? FileFault::FolderInTheWay : FileFault::None;
}

FileFault ReplaceWith(const Text& file, const Text& target, bool durable, std::uint64_t size,
                      const std::function<void(bool)>& waiting) {
  const std::string from = Utf8Path(file);
  const std::string to = Utf8Path(target);
  struct stat info {};
  if (size == kSizeUnknown) {
    size = stat(from.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  }
  // rename replaces the entry itself: a link at the target is replaced, its target untouched.
  const FileFault fault = WithRetries(
      FileCall::Rename, target, [&] { return Checked(rename(from.c_str(), to.c_str()) == 0); },
      {RenamePatience(size), waiting});
  if (fault == FileFault::None && durable) SyncFolderOf(to);
  return fault;
}

FileFault RemoveFile(const Text& path) {
  return WithRetries(FileCall::Remove, path,
                     [&] { return Checked(unlink(Utf8Path(path).c_str()) == 0); });
}

bool RemoveEmptyFolder(const Text& path) {
  return Attempt(FileCall::RemoveFolder, path,
                 [&] { return Checked(rmdir(Utf8Path(path).c_str()) == 0); }) == FileFault::None;
}

}  // namespace platform

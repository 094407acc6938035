// Linux: the entries of a folder with their sizes and times, links followed.
// Services: ListFolderEntries.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "core/codepage.h"
#include "platform/native_files.h"
#include "platform/native_paths.h"

namespace platform {

namespace {

// The entry of the name, looked at from the open folder; false for what is not listed.
bool EntryOf(int folder, const std::string& name, FolderEntry& entry) {
  // A name the system's paths cannot carry could be neither opened nor copied; one holding "\"
  // would read as a path that leads elsewhere.
  if (name == "." || name == ".." || !IsValidUtf8(name) || name.find('\\') != std::string::npos) {
    return false;
  }
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, 0) != 0) return false;
  entry.name = Utf8ToAnsi(name);  // ASCII names pass through as they are
  if (S_ISDIR(info.st_mode)) {
    entry.isFolder = true;
    // As FolderIdentity gives it, spared a look of its own.
    entry.identity = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    return true;
  }
  if (!S_ISREG(info.st_mode)) return false;
  entry.size = static_cast<std::uint64_t>(info.st_size);
  entry.modified =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

}  // namespace

bool ListFolderEntries(const Text& folder, std::vector<FolderEntry>& entries) {
  // The folder's entries straight from the kernel, a large block at a time: a copy lists thousands
  // of folders, and each look at one counts.
  const int fd = open(NativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  alignas(dirent64) char buffer[32768];
  bool ok = true;
  for (;;) {
    const ssize_t n = getdents64(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t offset = 0; offset < n;) {
      const auto* item = reinterpret_cast<const dirent64*>(buffer + offset);
      FolderEntry entry;
      if (EntryOf(fd, item->d_name, entry)) entries.push_back(std::move(entry));
      offset += item->d_reclen;
    }
  }
  close(fd);
  return ok;
}

}  // namespace platform

// Linux: the entries of a folder with their kinds, sizes, times and identities, links followed.
// Services: ListFolder, FolderIdentity, ResolvedFolder, ModifiedTimeGranularity, CompareNames.
#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/codepage.h"
#include "core/paths.h"
#include "platform/file_calls.h"
#include "platform/native_paths.h"
#include "platform/posix/utf8_path.h"

namespace platform {

namespace {

Text IdentityOf(const struct stat& info) {
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// The entry of the name, looked at from the open folder; false for what is not listed.
bool EntryOf(int folder, const std::string& name, FolderEntry& entry) {
  // A name the system's paths cannot carry could be neither opened nor copied; one holding "\"
  // would read as a path that leads elsewhere ("..\.." out of the folder).
  if (name == "." || name == ".." || !IsValidUtf8(name) || name.find('\\') != std::string::npos) {
    return false;
  }
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, 0) != 0) return false;
  entry.name = Utf8ToAnsi(name);  // ASCII names pass through as they are
  if (S_ISDIR(info.st_mode)) {
    entry.isFolder = true;
    entry.identity = IdentityOf(info);  // as FolderIdentity gives it, spared a look of its own
    return true;
  }
  if (!S_ISREG(info.st_mode)) return false;
  entry.size = static_cast<std::uint64_t>(info.st_size);
  entry.modified =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

// A mount point as /proc/self/mountinfo writes it: a space, tab, newline or backslash as an octal
// escape.
std::string Unescaped(const std::string& field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

// The type of the file system mounted deepest on the path's way ("vfat", "fuse.fusefat"); empty
// when none is found.
std::string FileSystemOf(const std::string& path) {
  std::ifstream mounts("/proc/self/mountinfo");
  std::string line, type;
  size_t deepest = 0;
  while (std::getline(mounts, line)) {
    // id parent major:minor root mount-point options [optional fields] - type source ...
    std::istringstream fields(line);
    std::string id, parent, device, root, point, field;
    fields >> id >> parent >> device >> root >> point;
    point = Unescaped(point);
    while (fields >> field && field != "-") {
    }
    std::string mountType;
    fields >> mountType;
    const bool under = path == point || point == "/" ||
                       (path.compare(0, point.size(), point) == 0 && path[point.size()] == '/');
    // A later mount over the same point hides the earlier one.
    if (under && point.size() >= deepest) {
      deepest = point.size();
      type = mountType;
    }
  }
  return type;
}

}  // namespace

FileFault ListFolder(const Text& folder, std::vector<FolderEntry>& entries) {
  int fd = -1;
  const FileFault opened = Attempt(FileCall::List, folder, [&] {
    fd = open(Utf8Path(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? LastErrorFault() : FileFault::None;
  });
  if (opened != FileFault::None) return opened;
  // The folder's entries straight from the kernel, a large block at a time: a copy lists thousands
  // of folders, and each look at one counts.
  alignas(dirent64) char buffer[32768];
  std::vector<FolderEntry> listed;
  FileFault fault = FileFault::None;
  for (;;) {
    const ssize_t n = getdents64(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fault = LastErrorFault();
    if (n <= 0) break;
    for (ssize_t offset = 0; offset < n;) {
      const auto* item = reinterpret_cast<const dirent64*>(buffer + offset);
      FolderEntry entry;
      if (EntryOf(fd, item->d_name, entry)) listed.push_back(std::move(entry));
      offset += item->d_reclen;
    }
  }
  close(fd);
  if (fault == FileFault::None) {
    entries.insert(entries.end(), std::make_move_iterator(listed.begin()),
                   std::make_move_iterator(listed.end()));
  }
  return fault;
}

Text FolderIdentity(const Text& folder) {
  struct stat info {};
  if (folder.empty() || SeamFault(FileCall::List, folder) != FileFault::None ||
      stat(Utf8Path(folder).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return Text();
  }
  return IdentityOf(info);
}

Text ResolvedFolder(const Text& folder) {
  char* resolved = realpath(Utf8Path(folder).c_str(), nullptr);
  if (resolved == nullptr) return Text();
  const Text path = PathText(resolved);
  free(resolved);
  return path;
}

std::int64_t ModifiedTimeGranularity(const Text& folder) {
  Text existing = folder;
  struct stat info {};
  while (!existing.empty() &&
         !(stat(Utf8Path(existing).c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
    existing = ParentFolder(existing);
  }
  // In the listing's units of 1 ns. FAT keeps 2 s, exFAT 10 ms, NTFS 100 ns. The kernel's own
  // drivers tell themselves by their magic number, one call; only through FUSE does the mount
  // table name the driver, but for "fuseblk", which ntfs-3g and exfat-fuse both are.
  struct statfs system {};
  if (existing.empty() || statfs(Utf8Path(existing).c_str(), &system) != 0) return 1;
  const struct {
    unsigned long magic;
    std::int64_t granularity;
  } magics[] = {{0x4d44, 2000000000},    // MSDOS_SUPER_MAGIC: vfat and msdos
                {0x2011bab0, 10000000},  // EXFAT_SUPER_MAGIC
                {0x5346544e, 100},       // NTFS_SB_MAGIC: the old ntfs driver
                {0x7366746e, 100}};      // ntfs3
  const auto magic = static_cast<unsigned long>(system.f_type);
  for (const auto& kind : magics) {
    if (magic == kind.magic) return kind.granularity;
  }
  constexpr unsigned long kFuseMagic = 0x65735546;
  if (magic != kFuseMagic) return 1;
  char* resolved = realpath(Utf8Path(existing).c_str(), nullptr);
  if (resolved == nullptr) return 1;
  const std::string type = FileSystemOf(resolved);
  free(resolved);
  const struct {
    const char* type;
    std::int64_t granularity;
  } kinds[] = {{"fuse.fusefat", 2000000000},
               {"fuse.exfat", 10000000},
               {"fuseblk.exfat", 10000000},
               {"fuseblk", 10000000}};
  for (const auto& kind : kinds) {
    if (type == kind.type) return kind.granularity;
  }
  return 1;
}

int CompareNames(const Text& a, const Text& b) {
  return a.compare(b);
}

}  // namespace platform

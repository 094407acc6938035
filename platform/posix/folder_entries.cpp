// Linux: the entries of a folder with their sizes and times, links followed.
// Services: ListFolderEntries.
#include <dirent.h>
#include <sys/stat.h>

#include "core/codepage.h"
#include "platform/native_files.h"
#include "platform/native_paths.h"

namespace platform {

bool ListFolderEntries(const Text& folder, std::vector<FolderEntry>& entries) {
  DIR* dir = opendir(NativePath(folder).c_str());
  if (dir == nullptr) return false;
  while (dirent* item = readdir(dir)) {
    const std::string name = item->d_name;
    // A name the system's paths cannot carry could be neither opened nor copied; one holding "\"
    // would read as a path that leads elsewhere.
    if (name == "." || name == ".." || !IsValidUtf8(name) || name.find('\\') != std::string::npos) {
      continue;
    }
    struct stat info {};
    if (fstatat(dirfd(dir), name.c_str(), &info, 0) != 0) continue;
    FolderEntry entry;
    entry.name = Utf8ToAnsi(name);
    if (S_ISDIR(info.st_mode)) {
      entry.isFolder = true;
    } else if (S_ISREG(info.st_mode)) {
      entry.size = static_cast<std::uint64_t>(info.st_size);
      entry.modified =
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    } else {
      continue;
    }
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  return true;
}

}  // namespace platform

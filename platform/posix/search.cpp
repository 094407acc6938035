// Linux folder search with the contract of the Windows find functions.
// Services: StartDirectorySearch, NextDirectoryEntry, EndDirectorySearch, FolderIdentity.
#include "platform/search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "platform/native_paths.h"

namespace platform {

struct DirectorySearch {
  std::vector<DirectoryEntry> entries;
  size_t next = 0;
};

namespace {

char16_t UpperAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

// "*" any run of characters, "?" exactly one, everything else itself with ASCII letters in any
// case. Greedy with one resumable star, so it never recurses and stays near linear.
bool MatchesPlainly(const std::u16string& pattern, const std::u16string& name) {
  size_t p = 0, n = 0;
  size_t starP = std::u16string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == u'?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::u16string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

// As Windows: a trailing ".*" also matches a name without that dot, so "*.*" matches every name.
bool WildcardMatches(const std::u16string& pattern, const std::u16string& name) {
  if (MatchesPlainly(pattern, name)) return true;
  size_t n = pattern.size();
  return n >= 2 && pattern[n - 2] == u'.' && pattern[n - 1] == u'*' &&
         MatchesPlainly(pattern.substr(0, n - 2), name);
}

struct Listed {
  std::string native;     // the name as the file system holds it
  std::u16string folded;  // UTF-16 with ASCII letters upper-cased, as NTFS compares names
  DirectoryEntry entry;
};

// "." and ".." first, as Windows lists them, then the NTFS collation; equal folded names (which
// NTFS could not hold side by side) keep a fixed order by their bytes.
bool ListedBefore(const Listed& a, const Listed& b) {
  auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
  if (rank(a.native) != rank(b.native)) return rank(a.native) < rank(b.native);
  if (a.folded != b.folded) return a.folded < b.folded;
  return a.native < b.native;
}

unsigned HiddenBit(const std::string& name) {
  return name[0] == '.' ? kAttributeHidden : 0;
}

// Folders and regular files, links followed, as Windows would see them; anything else (devices,
// pipes, sockets, broken links) is not listed.
bool AttributesOf(int folderFd, const std::string& name, unsigned& attributes) {
  if (name == "." || name == "..") {
    attributes = kAttributeDirectory;
    return true;
  }
  struct stat info {};
  if (fstatat(folderFd, name.c_str(), &info, 0) != 0) return false;
  if (S_ISDIR(info.st_mode)) {
    attributes = kAttributeDirectory;
  } else if (S_ISREG(info.st_mode)) {
    attributes = kAttributeArchive;
  } else {
    return false;
  }
  attributes |= HiddenBit(name);
  if ((info.st_mode & S_IWUSR) == 0) attributes |= kAttributeReadOnly;
  return true;
}

// The attributes the entry's type tells without a look at the file, when the caller asks for no
// more: only the read-only bit needs one, and it takes most of a search's time.
bool AttributesByType(const dirent& item, SearchDetail detail, unsigned& attributes) {
  if (detail == SearchDetail::AllAttributes) return false;
  if (item.d_type == DT_DIR) {
    attributes = kAttributeDirectory | HiddenBit(item.d_name);
    return true;
  }
  if (item.d_type == DT_REG) {
    attributes = kAttributeArchive | HiddenBit(item.d_name);
    return true;
  }
  return false;
}

bool IsAscii(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::vector<Listed> ListFolder(const Text& folder, const std::u16string& pattern,
                               SearchDetail detail) {
  std::vector<Listed> listed;
  DIR* dir = opendir(NativePath(folder).c_str());
  if (dir == nullptr) return listed;
  while (dirent* item = readdir(dir)) {
    // The entry's type, where the file system gives it, spares a look at the file.
    if (detail == SearchDetail::FoldersOnly && item->d_type != DT_DIR && item->d_type != DT_LNK &&
        item->d_type != DT_UNKNOWN) {
      continue;
    }
    std::string name = item->d_name;
    // A name the system's paths cannot carry could be neither opened nor walked: one that is no
    // UTF-8, or one holding "\", which the paths read as a separator (so "..\.." would lead out
    // of the folder) and no Windows path can name either.
    if (!IsValidUtf8(name) || name.find('\\') != std::string::npos) continue;
    std::u16string utf16 = Utf8ToUtf16(name);
    if (!WildcardMatches(pattern, utf16)) continue;
    Listed entry;
    if (!AttributesByType(*item, detail, entry.entry.attributes) &&
        !AttributesOf(dirfd(dir), name, entry.entry.attributes)) {
      continue;
    }
    entry.entry.name = IsAscii(name) ? name : Utf8ToAnsi(name);
    for (char16_t& c : utf16) c = UpperAscii(c);
    entry.folded = std::move(utf16);
    entry.native = std::move(name);
    listed.push_back(std::move(entry));
  }
  closedir(dir);
  std::sort(listed.begin(), listed.end(), ListedBefore);
  return listed;
}

}  // namespace

DirectorySearch* StartDirectorySearch(const Text& wildcardPath, SearchDetail detail,
                                      DirectoryEntry& first) {
  // No backslash: the current folder; one in front only: the root.
  int slash = FindTextReverse(wildcardPath, "\\");
  Text folder = slash == -1  ? Text(".")
                : slash == 1 ? Text("\\")
                             : TextLeft(wildcardPath, slash - 1);
  Text wildcard = slash == -1 ? wildcardPath : TextMid(wildcardPath, slash + 1, 1 << 30);
  if (wildcard.empty()) return nullptr;

  std::vector<Listed> listed = ListFolder(folder, Utf16FromAnsi(wildcard), detail);
  if (listed.empty()) return nullptr;
  auto* search = new DirectorySearch;
  search->entries.reserve(listed.size());
  for (Listed& item : listed) search->entries.push_back(std::move(item.entry));
  first = search->entries[0];
  search->next = 1;
  return search;
}

bool NextDirectoryEntry(DirectorySearch* search, DirectoryEntry& entry) {
  if (search == nullptr || search->next >= search->entries.size()) return false;
  entry = search->entries[search->next++];
  return true;
}

void EndDirectorySearch(DirectorySearch* search) {
  delete search;
}

Text FolderIdentity(const Text& folder) {
  struct stat info {};
  if (folder.empty() || stat(NativePath(folder).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return Text();
  }
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

}  // namespace platform

// The operating system's folder listing as a find-first / find-next search over a wildcard path,
// and the identity of a folder. Entries carry the Windows attribute bits on every build.
#pragma once

#include "core/text.h"

namespace platform {

inline constexpr unsigned kAttributeReadOnly = 0x01;
inline constexpr unsigned kAttributeHidden = 0x02;
inline constexpr unsigned kAttributeSystem = 0x04;
inline constexpr unsigned kAttributeDirectory = 0x10;
inline constexpr unsigned kAttributeArchive = 0x20;

struct DirectoryEntry {
  Text name;  // the long name, without any folder
  unsigned attributes = 0;
};

// An open search; only the backend knows what it holds.
struct DirectorySearch;

// How much of each entry a search's caller looks at, so the listing can spare looking at files.
enum class SearchDetail {
  AllAttributes,  // every attribute bit of every entry
  FolderBit,      // every entry, but only its directory bit is sure; others may be missing
  FoldersOnly,    // as FolderBit, and entries that are not folders may be left out
};

// Lists the folder named by the wildcard path up to its last backslash, keeping the entries whose
// names match the wildcard after it ("*" any run, "?" one character, letters in any case, "*.*"
// every name). Entries come in the platform's listing order; on Linux that of an NTFS volume (by
// name, ASCII letters without case), where names that hold "\" are left out, as no Windows path
// can name them. Returns null, with no search left open, when the folder cannot be listed or
// nothing matches.
DirectorySearch* StartDirectorySearch(const Text& wildcardPath, SearchDetail detail,
                                      DirectoryEntry& first);
// The next entry; false when there is none (the search stays open until it is ended).
bool NextDirectoryEntry(DirectorySearch* search, DirectoryEntry& entry);
void EndDirectorySearch(DirectorySearch* search);

// A key that two paths share exactly when they lead to the same folder, links followed; empty
// when the folder cannot be opened.
Text FolderIdentity(const Text& folder);

}  // namespace platform

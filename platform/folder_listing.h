// The one listing of a folder that the mod scan and the folder copies share: each entry's name,
// kind, size, time and (for a folder, where the listing tells it) identity, in one pass, in no
// particular order; and how this system compares names and tells folders apart.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"
#include "platform/file_fault.h"

namespace platform {

// A folder or a regular file, links followed.
struct FolderEntry {
  Text name;  // the long name, without any folder
  bool isFolder = false;
  std::uint64_t size = 0;     // of a file
  std::int64_t modified = 0;  // of a file, in the system's own units, compared only with another
  // A folder's FolderIdentity, where the listing gives it; empty otherwise.
  Text identity;
};

// The folders and files of the folder, links followed; devices, pipes, broken links, "." and ".."
// are left out, and on Linux names no Windows path could carry (one holding "\", or no UTF-8).
// A fault, with nothing listed, when the folder cannot be listed.
FileFault ListFolder(const Text& folder, std::vector<FolderEntry>& entries);

// A key that two paths share exactly when they lead to the same folder, links followed; empty
// when the folder cannot be opened. On Windows it is the volume and the 128-bit file ID; where the
// file system gives an ID of 0 (unknown), the folder's final path stands in for it.
Text FolderIdentity(const Text& folder);

// The folder's path with every link on it followed, in the plain form; empty when the folder
// cannot be opened.
Text ResolvedFolder(const Text& folder);

// How finely the file system the folder lies on (or the nearest folder above it that is there)
// keeps a file's modification time, in the listing's units: 2 s on FAT32, 10 ms on exFAT, 100 ns
// on NTFS; 1 (exact) where the listing's unit is kept or the file system is not known.
std::int64_t ModifiedTimeGranularity(const Text& folder);

// Compares two names of one folder as this system's file systems do: ordinal, ignoring case on
// Windows, byte for byte on Linux. Negative, zero or positive, as a before, equal to or after b.
int CompareNames(const Text& a, const Text& b);

}  // namespace platform

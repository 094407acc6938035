// What each build's file layer gives the shared file operations above it: whole tasks over the
// operating system's own calls. Only files inside platform/ include this header.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace platform {

// Whole content of an existing regular file.
Bytes ReadWholeFile(const Text& path);
// Creates one folder whose parent exists.
bool MakeOneFolder(const Text& path);
// Whether the path names an existing folder.
bool IsFolder(const Text& path);
// Whether the path is a link (a junction or a symbolic link on Windows) itself.
bool IsLink(const Text& path);
// The user's documents folder, as the system names it (no trailing backslash needed).
Text DocumentsFolder();

// An entry of a folder as a copy sees it, links followed: a folder, or a file with its size and
// modification time (in the system's own units, compared only with each other).
struct FolderEntry {
  Text name;
  bool isFolder = false;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  // A folder's FolderIdentity, where the listing gives it; empty otherwise.
  Text identity;
};
// The folders and files of a folder (devices, pipes and broken links left out); false when the
// folder cannot be listed.
bool ListFolderEntries(const Text& folder, std::vector<FolderEntry>& entries);

// Whether the target is a plain file (no link) holding exactly the bytes, with owner-only
// permissions when asked for: writing them again would change nothing.
bool HoldsExactly(const Text& target, const Bytes& bytes, bool ownerOnly);
// Creates the file, which must not exist yet, with the bytes; with flush they are on the disk when
// it returns. Its permissions are the target's when the target exists, owner-only with ownerOnly.
// On failure nothing of it is left.
bool WriteNewFileFor(const Text& file, const Text& target, const Bytes& bytes, bool ownerOnly,
                     bool flush);
// Creates the file, which must not exist yet, with the source's bytes, permissions and
// modification time. On failure nothing of it is left.
bool CopyToNewFile(const Text& source, const Text& file);
// Whether the target can be replaced now: it is missing, or a file or a link that nothing holds
// against it; never a folder.
bool CanReplace(const Text& target);
// Puts the file in place of the target in one step. A link at the target is replaced, not
// followed; a read-only or hidden target is replaced too.
bool ReplaceWith(const Text& file, const Text& target);
bool RemoveFile(const Text& path);
// Removes the folder only when it is empty.
bool RemoveEmptyFolder(const Text& path);

}  // namespace platform

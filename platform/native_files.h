// What each build's file layer gives the shared file operations above it: whole tasks over the
// operating system's own calls. A failure gives the fault the user can act on (FileFault::None is
// success); renames, copies and removals are tried again while another program holds the file.
// Only files inside platform/ include this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/text.h"
#include "platform/file_fault.h"

namespace platform {

// The content of the regular file at the path as far as it reached when it was opened (a file
// another program is writing to is read to where it was), a piece at a time: each piece goes to
// take, which returns false to read no further. Missing and Unreadable as ReadFileIfThere; why
// holds the fault when it is Unreadable.
FileRead ReadFilePieces(const Text& path, const std::function<bool(std::string_view)>& take,
                        FileFault& why);
// The whole content that way; bytes stay empty when it is not Read.
FileRead ReadWholeFile(const Text& path, Bytes& bytes, FileFault& why);
// Creates one folder whose parent exists.
FileFault MakeOneFolder(const Text& path);
// Whether the path names an existing folder.
bool IsFolder(const Text& path);
// Whether anything is at the path (a file, a folder, a link, even one that leads nowhere).
bool Exists(const Text& path);

// Whether the target is a plain file (no link) holding exactly the bytes, with owner-only
// permissions when asked for: writing them again would change nothing.
bool HoldsExactly(const Text& target, const Bytes& bytes, bool ownerOnly);
// Creates the file, which must not exist yet, with the bytes; with flush they are on the disk when
// it returns. Its permissions are the target's when the target exists, owner-only with ownerOnly.
// On failure nothing of it is left.
FileFault WriteNewFileFor(const Text& file, const Text& target, const Bytes& bytes, bool ownerOnly,
                          bool flush);
// Creates the file, which must not exist yet, with the source's bytes, permissions and
// modification time. On failure nothing of it is left.
FileFault CopyToNewFile(const Text& source, const Text& file);
// Gives the target's file a second name, the backup (which must not exist yet), so it can be put
// back after the target was replaced: a hard link, or a copy where the file system has none.
// NotFound when no file is at the target.
FileFault KeepAside(const Text& target, const Text& backup);
// Whether the target can be replaced now: it is missing, or a file or a link that nothing holds
// against it; never a folder.
FileFault CanReplace(const Text& target);
// Puts the file in place of the target in one step. A link at the target is replaced, not
// followed; a read-only or hidden target is replaced too. With durable, the new name is on the
// disk when it returns (for the few files whose loss would cost the user, not for mod files).
// While another program holds the new file, it is tried again the longer the larger the file is
// (RenamePatience of size: the file's size where the caller knows it, spared a look of its own,
// or kSizeUnknown), and waiting hears when that wait has grown noticeable and when it ends.
inline constexpr std::uint64_t kSizeUnknown = UINT64_MAX;
FileFault ReplaceWith(const Text& file, const Text& target, bool durable, std::uint64_t size,
                      const std::function<void(bool waiting)>& waiting = nullptr);
FileFault RemoveFile(const Text& path);
// Removes the folder only when it is empty.
bool RemoveEmptyFolder(const Text& path);

}  // namespace platform

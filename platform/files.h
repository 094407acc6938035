// The operating system's files and folders, one whole task per function. Paths are Text with
// backslash separators; each build maps them at its own boundary. Failure gives the empty result.
#pragma once

#include "core/text.h"

namespace platform {

// Full path of the running executable.
Text ExecutablePath();
// Whole content of an existing file.
Bytes ReadWholeFile(const Text& path);
// Writes the bytes to a new file in the target's folder, then puts it in place of the target. On
// failure the target is as it was and no temporary file is left.
bool ReplaceFileContents(const Text& path, const Bytes& bytes, bool ownerOnly);
// Creates one folder whose parent exists.
bool MakeOneFolder(const Text& path);
// The user's documents folder, as the system names it (no trailing backslash needed).
Text DocumentsFolder();
// Copies a folder tree, following links but never walking a folder twice; creates missing parents
// of the destination and replaces existing files. True when every entry was copied.
bool CopyTree(const Text& source, const Text& destination);
// Fills the buffer from the system's secure random source; false when it cannot.
bool SecureRandomBytes(unsigned char* buffer, int count);

}  // namespace platform

namespace platform {

// Makes the folder the process's current directory.
bool MakeCurrentFolder(const Text& path);

}  // namespace platform

namespace platform {

// Whether the path names an existing folder.
bool IsFolder(const Text& path);

}  // namespace platform

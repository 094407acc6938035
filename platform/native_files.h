// What each build's file layer gives the shared file operations above it: whole tasks over the
// operating system's own calls. Only files inside platform/ include this header.
#pragma once

#include "core/text.h"

namespace platform {

// Whole content of an existing regular file.
Bytes ReadWholeFile(const Text& path);
// Writes the bytes to a new file in the target's folder, then puts it in place of the target. On
// failure the target is as it was and no temporary file is left.
bool ReplaceFileContents(const Text& path, const Bytes& bytes, bool ownerOnly);
// Creates one folder whose parent exists.
bool MakeOneFolder(const Text& path);
// Whether the path names an existing folder.
bool IsFolder(const Text& path);
// The user's documents folder, as the system names it (no trailing backslash needed).
Text DocumentsFolder();

}  // namespace platform

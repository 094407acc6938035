// Files and folders of the machine, one whole task per function. Paths are Text with backslash
// separators on every build; each build maps them at its own boundary. No operation reports an
// error: a failure gives the empty text, empty Bytes or false.
#pragma once

#include <functional>
#include <string_view>

#include "core/text.h"
#include "platform/file_fault.h"

// Reads the whole file when one is at the path: Missing when nothing is there, Unreadable when
// something is there that cannot be read as a file (a folder, a pipe, a forbidden file, or one
// another program holds past the usual patience), with why in the fault when one is given. A file
// another program holds for a moment is read once it lets go. The one way the program reads a
// file.
FileRead ReadFileIfThere(const Text& path, Bytes& bytes, FileFault* why = nullptr);
// Reads the file at the path as ReadFileIfThere does, but a piece at a time, and only as far as it
// reached when it was opened (a log the server is still writing is read to where it was): each
// piece goes to take, which returns false to read no further. For files too large to hold whole.
FileRead ReadFileInPieces(const Text& path, const std::function<bool(std::string_view)>& take,
                          FileFault* why = nullptr);
// Replaces the file's content with the bytes, through a temporary file beside it, or leaves an
// existing file untouched and returns false, with why in the fault when one is given. A link at
// the path is replaced, not written through. With ownerOnly the file is readable and writable by
// its owner only (where the system has such permissions).
bool WriteFileBytes(const Text& path, const Bytes& bytes, bool ownerOnly = false,
                    FileFault* why = nullptr);
bool FolderExists(const Text& path);
// Removes a file the program wrote itself (an old backup it no longer keeps); never call it on a
// file of anyone else's. The fault is None when it is gone.
FileFault RemoveOwnFile(const Text& path);
namespace platform {

// Full path of the running executable.
Text ExecutablePath();
// Makes the folder the process's current directory.
bool MakeCurrentFolder(const Text& path);
// A folder the user gave, settled once as the shell takes it: absolute against the current folder,
// without a trailing separator; on Windows with the plain form's rules (trailing dots and spaces
// dropped). Empty when it cannot be made so, or names a device ("nul") instead of a folder. Paths
// built below it keep every name as it is listed.
Text AbsoluteFolder(const Text& given);
// Fills the buffer from the system's secure random source; false when it cannot.
bool SecureRandomBytes(unsigned char* buffer, int count);
// Whether a program without long-path support, as the game and its server are, can open a file
// at the path.
bool OpenableByEveryProgram(const Text& path);

}  // namespace platform

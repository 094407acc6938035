// The form in which the wide file functions take a path of any length. Windows-only; every file
// function of the Windows file layer is handed its paths in this form.
#pragma once

#include <string>

#include "core/text.h"

namespace platform {

// "\\?\C:\a\b" for a drive path and "\\?\UNC\server\share\a" for a network one. A path that is
// absolute and plain already (a drive's or a share's, "\" between names, no "." or ".." among
// them), as a root the user gave is once it is settled and every path built below it by appending
// listed names, is prefixed name for name as it is: names the plain form would change ("readme.",
// "trail ", "con.lua", "nul.txt") reach the file system unchanged. Any other path is first made
// absolute as the system makes a plain path absolute (against the current folder, "." and ".."
// resolved, "/" read as "\", trailing dots and spaces dropped). A path in the long form already
// is kept. Empty when the path names a device ("con", "C:\a\nul") instead of a file, which no
// file function may then be handed.
std::wstring LongPath(const Text& path);
// The long form of the folder followed by a name ("*" for a listing), one separator between them;
// empty when the folder's long form is.
std::wstring LongPathIn(const Text& folder, const std::wstring& name);
// The number of UTF-16 characters of the path as a program without long-path support sees it:
// absolute, in the plain form.
size_t PlainPathLength(const Text& path);
// The path made absolute as the system makes a plain path absolute, without a separator at the end
// (but a drive's root's): how a root the user typed is settled once. Empty when it names a device.
Text CanonicalPath(const Text& path);

}  // namespace platform

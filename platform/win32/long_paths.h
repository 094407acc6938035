// The form in which the wide file functions take a path of any length. Windows-only; every file
// function of the Windows file layer is handed its paths in this form.
#pragma once

#include <string>

#include "core/text.h"

namespace platform {

// "\\?\C:\a\b" for a drive path and "\\?\UNC\server\share\a" for a network one: absolute
// against the current folder, "." and ".." resolved, "/" read as "\" and no separator at the end
// (but a drive's root's), as the system reads the plain form; a path in that form already is kept.
// Neither the 260-character limit nor the system's setting for longer paths applies to it.
std::wstring LongPath(const Text& path);
// The long form of the folder followed by a name ("*" for a listing), one separator between them.
std::wstring LongPathIn(const Text& folder, const std::wstring& name);
// The number of UTF-16 characters of the path as a program without long-path support sees it:
// absolute, in the plain form.
size_t PlainPathLength(const Text& path);

}  // namespace platform

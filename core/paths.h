// Path texts as the system writes them: backslash separators, cut by characters, so the second
// byte of a double-byte character is never taken for a separator.
#pragma once

#include "core/text.h"

// The folder followed by a backslash, unless its last character already is one (a double-byte
// character whose second byte is 0x5C is not); the empty folder gives "\".
Text WithTrailingSeparator(const Text& folder);
// The folder of a full file path: the text before its last backslash.
Text FolderOfPath(const Text& path);
// The folder that holds the last name of a folder path, itself a folder path: a drive's root keeps
// its separator ("C:\"), the root of the system is "\", and a network share ("\\pc\share") is
// the top; empty when nothing is above the path.
Text ParentFolder(const Text& folder);

// The recursive file search: every file under a folder whose name matches a wildcard pattern is
// handed to a routine, files of a folder before its subfolders, depth first, each folder's entries
// in one order on every build.
#pragma once

#include <functional>

#include "core/text.h"

// Called with the bare file name and the full path (the searched folder, a backslash, the name).
using FileHandler = std::function<void(const Text& fileName, const Text& fullPath)>;
// Called after each subfolder's whole subtree has been walked; a window keeps painting with it.
using BetweenFolders = std::function<void()>;

// Whether the name matches the wildcard: "*" any run of characters, "?" exactly one, everything
// else itself with ASCII letters in any case; a trailing ".*" also matches a name without that
// dot, so "*.*" matches every name.
bool WildcardMatches(const Text& wildcard, const Text& name);
// The order of a folder's entries as the search visits them, the same on every build: as NTFS
// lists them (UTF-16 code units, ASCII letters without case), names equal so by their bytes.
bool VisitedBefore(const Text& a, const Text& b);

// Hands every file of the folder matching the pattern (empty: "*") to the handler; with recurse,
// then walks each subfolder the same way, calling betweenFolders (when given) after each. A
// pattern without "*." gets "*." in front of it. Links to folders are followed, but no folder is
// walked twice in one search. A folder that cannot be listed yields nothing.
void FindFiles(const Text& folder, const Text& pattern, bool recurse, const FileHandler& handler,
               const BetweenFolders& betweenFolders = nullptr);

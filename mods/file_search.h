// Recursive file search: hands every file whose name matches a wildcard pattern to a routine.
#pragma once

#include "core/text.h"

// Called with the bare file name and the full path (folder, backslash, name).
using FileHandler = void (*)(const Text& fileName, const Text& fullPath);

// Walks the folder: matching files first, then (with recurse) each subfolder, depth first.
void FindFiles(const Text& folder, const Text& pattern, bool recurse, FileHandler handler);

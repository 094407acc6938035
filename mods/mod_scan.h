// The mod scan: every mod under the client's mods folder that all clients need, in the order the
// file search visits them.
#pragma once

#include <vector>

#include "mods/file_search.h"
#include "mods/mod_reader.h"

// The rows of the mod list for the mods folder (the client's root followed by "\mods").
// betweenFolders, when given, runs after each subfolder, so a window keeps painting during a long
// scan.
std::vector<ModRow> ScanMods(const Text& modsFolder,
                             const BetweenFolders& betweenFolders = nullptr);

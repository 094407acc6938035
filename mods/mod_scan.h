// The mod scan: every mod under the client's mods folder that all clients need, in the order the
// file search visits them. Each modinfo.lua is run by Lua in a reading process of the program's
// own, beside the walk.
#pragma once

#include <vector>

#include "mods/file_search.h"
#include "mods/listed_mod.h"
#include "mods/mod_reader_process.h"

struct ModScan {
  std::vector<ListedMod> rows;
  // The modinfo.lua files that could not be read (left out of the rows), in visiting order.
  std::vector<UnreadableFile> unread;
};

// The mods of the mods folder (the client's root followed by "\mods"), read by the reading
// process the command starts. betweenFolders, when
// given, runs after each subfolder, so a window keeps painting during a long scan. A file taking
// longer than timePerFile to read is left unread.
ModScan ScanMods(const Text& modsFolder, const ReaderCommand& reader,
                 const BetweenFolders& betweenFolders = nullptr,
                 std::chrono::milliseconds timePerFile = kModInfoTime);

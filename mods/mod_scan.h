// The mod scan: every mod of the sources that the server runs, read as the game reads it. Each
// modinfo.lua is run by Lua in a reading process of the program's own, beside the scan.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "lua/unreadable_file.h"
#include "mods/listed_mod.h"
#include "mods/mod_info_job.h"
#include "mods/mod_sources.h"

struct ModScan {
  // Every mod all clients need, then every mod the server alone runs, each in the order of its
  // source and folder. A key found in a mods folder and in Workshop content is one mod: the
  // Workshop copy, which Steam keeps current.
  std::vector<ListedMod> mods;
  // The modinfo.lua files that could not be read, in scan order.
  std::vector<UnreadableFile> unread;
  // No reading process could be started, so no mod was read: said once, not for each mod. Why,
  // with the system's code (None when it started but ended at once or never answered).
  bool readerNotStarted = false;
  FileFault readerFault = FileFault::None;
};

// Called with each mod as it is read, in scan order; a window fills its list with it.
using OnModRead = std::function<void(const ListedMod& mod)>;

// The mods of the sources (see ModSourcesOf), read by the reading process the command starts,
// without their options. A file taking longer than timePerFile to read is left unread. Stopped,
// the mods read so far.
ModScan ScanMods(const std::vector<ModSource>& sources, const ReaderCommand& reader,
                 const OnModRead& onModRead = nullptr,
                 std::chrono::milliseconds timePerFile = kModInfoTime,
                 const StopAsked& stopAsked = nullptr);

// Reads the mod's configuration options, once: the options dialog, the options command and a
// generation ask for them. None when they are read, or the caller asked to stop (they are then
// not read); otherwise why the file could not be read (the mod then has no options).
std::optional<UnreadableFile> ReadModOptions(ListedMod& mod, const ReaderCommand& reader,
                                             const StopAsked& stopAsked = nullptr);

// The mod list of the main window: the scanned mods shown as rows, and the ones the user ticked.
#pragma once

#include <vector>

#include "core/text.h"
#include "mods/mod_reader.h"

// The scanned mods, one per list row and in row order, for the whole run.
extern std::vector<ModRow> ListedMods;

// Scans the client's mods folder and appends a row per mod: number, name, modinfo.lua path.
void ScanModList(const Text& clientRoot);
// The folder names of the ticked rows, in row order: what is copied and enabled.
TextArray CollectModKeys();

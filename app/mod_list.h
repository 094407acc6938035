// The mod list of the main window: the scanned mods shown as rows, and the ones the user ticked.
#pragma once

#include <vector>

#include "app/program_state.h"
#include "core/text.h"
#include "mods/listed_mod.h"

// Scans the client's mods folder into the state's listed mods and appends a row per mod: number,
// name, modinfo.lua path.
void ScanModList(ProgramState& state);
// The folder names of the ticked rows, in row order: what is copied and enabled.
std::vector<Text> CollectModKeys(const std::vector<ListedMod>& listedMods);
// Ticks the rows of the mods with these folder names, and unticks the others.
void ShowTicks(const std::vector<ListedMod>& listedMods, const std::vector<Text>& ticked);

// The mod list of the main window: the scanned mods shown as rows as they are read, the ones the
// user ticked, and the state of the server's copy of each.
#pragma once

#include <vector>

#include "app/program_state.h"
#include "core/text.h"
#include "mods/listed_mod.h"

// Reads the mods of the client's sources (its mods folder and, for Steam's edition, the Workshop)
// beside the shown window, which keeps answering: rows appear as they are read while 完成, the
// options and the list wait, then the ticks are those of the remembered cluster, files left unread
// are named, and each row shows its server copy. Closing the window ends the reading at once.
void FillModList(ProgramState& state);
// The keys of the ticked rows, in row order: what is copied and enabled.
std::vector<Text> CollectModKeys(const ProgramState& state);
// The mods the list shows, in row order.
std::vector<ListedMod> ShownMods(const ProgramState& state);
// The mod of the selected row; null when none is selected.
ListedMod* SelectedMod(ProgramState& state);
// Ticks the rows of the mods of these keys, and unticks the others; a ticked mod only the server
// runs shows the server's own mods.
void ShowTicks(ProgramState& state, const std::vector<Text>& ticked);
// The box that shows the server's own mods was clicked: the rows follow it, ticks kept.
void OnServerOnlyClicked(ProgramState& state);
// Compares the server's copy of each mod again (after a generation copied some), beside the
// window; closing the window ends the comparison.
void CompareServerCopiesAgain(ProgramState& state);

// The check box that lets the Steam edition's server download and update the ticked Workshop mods
// itself: remembered in the program's settings file; off and disabled for WeGame's edition, whose
// server has no Workshop.
#pragma once

#include "app/program_state.h"

// Shows the saved choice once the folders are settled.
void ShowServerModsSetupCheck(const ProgramState& state);
// Saves the choice when the box is clicked; a choice that cannot be saved still counts this run.
void OnServerModsSetupClicked(const ProgramState& state);
// Whether a generation writes the server's dedicated_server_mods_setup.lua.
bool ServerModsSetupChecked();

// The game client's and the dedicated server's root folders, kept in tamberlode.ini.
#pragma once

#include "app/program_state.h"
#include "core/text.h"

// What the window says when the settings file exists but cannot be read or understood: which
// file, and what the user can do about it.
Text UnreadableSettingsMessage(const Text& runDirectory);
// Settles both folders (asking for a missing one and saving the answer, or ending the program
// when a picker is cancelled), fills the mod list, and opens the form with the cluster the owner
// runs. A settings file that cannot be understood is reported and left as it is, and the program
// ends.
void OnMainWindowCreated(ProgramState& state);

// The game client's and the dedicated server's root folders, kept in tamberlode.ini.
#pragma once

#include "app/program_state.h"
#include "core/text.h"
#include "platform/file_fault.h"
#include "platform/program_folders.h"

// What the window says when the settings file exists but cannot be read or understood: which
// file, and what the user can do about it.
Text UnreadableSettingsMessage(const platform::ProgramFolders& programFolders);
// What the window says when the program's own folder cannot be written: which folder, why, and
// what to do.
Text RunFolderNotWritableMessage(const FileFailure& failure);
// Settles both folders (asking for a missing one and saving the answer, or ending the program
// when a picker is cancelled), fills the mod list, and opens the form with the cluster the owner
// runs. A settings file that cannot be understood is reported and left as it is, and the program
// ends; so does a program folder that cannot be written, before any folder is asked for.
void OnMainWindowCreated(ProgramState& state);

// tamberlode.ini, where the program keeps its settings (platform/program_folders.h): the game
// client's and the dedicated server's root folders, and the optional cluster key. The window and
// the command line read it alike and say alike what is wrong with it.
#pragma once

#include "core/text.h"
#include "platform/program_folders.h"

inline const Text kSettingsSection = "1";
inline const Text kClientRootKey = "1";
inline const Text kServerRootKey = "2";
inline const Text kClusterKeyKey = "ClusterKey";

// The settings file that is read: the program's own, or while nothing is there, the one an
// earlier version kept beside the executable, when something is there.
Text SettingsFileRead(const platform::ProgramFolders& folders);
// The saved value of the key in section "1"; empty when there is none.
Text SavedSetting(const platform::ProgramFolders& folders, const Text& key);
// The folder saved under the key (1 or 2), as the system's own path; empty when there is none.
Text SavedFolder(const platform::ProgramFolders& folders, const Text& key);
// Saves the folder under the key in the form the user reads; a folder saved in another form under
// the other key is written in that form too. Saved into the program's own settings file: the
// first save there starts from the earlier version's file, whose lines all carry over.
bool SaveFolder(const platform::ProgramFolders& folders, const Text& key, const Text& folder);
// False when the settings file that is read exists but cannot be read or understood: nothing may
// be taken from it or saved, and the user has to mend or remove it.
bool SavedSettingsUnderstood(const platform::ProgramFolders& folders);
// What the window says when the settings file exists but cannot be read or understood: which
// file, and what the user can do about it.
Text UnreadableSettingsMessage(const platform::ProgramFolders& folders);
// The same for the command line: the error for a settings file that exists but cannot be read or
// understood; empty when it is missing or can be read.
Text SettingsFileError(const platform::ProgramFolders& folders);

// tamberlode.ini beside the program: the game client's and the dedicated server's root folders,
// and the optional cluster key. The window and the command line read it alike.
#pragma once

#include "core/text.h"

inline const Text kSettingsSection = "1";
inline const Text kClientRootKey = "1";
inline const Text kServerRootKey = "2";
inline const Text kClusterKeyKey = "ClusterKey";

// The run folder followed by "\tamberlode.ini".
Text SettingsFileIn(const Text& runFolder);
// The saved value of the key in section "1"; empty when there is none.
Text SavedSetting(const Text& runFolder, const Text& key);
// The folder saved under the key (1 or 2), as the system's own path; empty when there is none.
Text SavedFolder(const Text& runFolder, const Text& key);
// Saves the folder under the key in the form the user reads; a folder saved in another form under
// the other key is written in that form too.
bool SaveFolder(const Text& runFolder, const Text& key, const Text& folder);
// False when tamberlode.ini exists but cannot be read or understood: nothing may be taken from it
// or saved into it, and the user has to mend or remove it.
bool SavedSettingsUnderstood(const Text& runFolder);

// tamberlode.ini, where the program keeps its settings (platform/program_folders.h): the game
// client's and the dedicated server's root folders, and the optional cluster key. The window and
// the command line read it alike and say alike what is wrong with it.
#pragma once

#include "core/text.h"
#include "platform/file_fault.h"
#include "platform/program_folders.h"

inline const Text kSettingsSection = "1";
inline const Text kClientRootKey = "1";
inline const Text kServerRootKey = "2";
inline const Text kClusterKeyKey = "ClusterKey";
// "0" when the server's dedicated_server_mods_setup.lua is to be left alone; on otherwise.
inline const Text kServerModsSetupKey = "ServerModsSetup";

// The settings file that is read: the program's own, or while nothing is there, the one an
// earlier version kept beside the executable, when something is there.
Text SettingsFileRead(const platform::ProgramFolders& folders);
// The saved value of the key in section "1"; empty when there is none.
Text SavedSetting(const platform::ProgramFolders& folders, const Text& key);
// The folder saved under the key (1 or 2), as the system's own path; empty when there is none.
Text SavedFolder(const platform::ProgramFolders& folders, const Text& key);
// Saves the folder under the key in the form the user reads; a folder saved in another form under
// the other key is written in that form too. Saved into the program's own settings file: the
// first save there starts from the earlier version's file, whose lines all carry over. The fault
// is None when saved; otherwise it is why the failure's file could not be read or written.
FileFailure SaveFolder(const platform::ProgramFolders& folders, const Text& key,
                       const Text& folder);
// Whether the Steam edition's server is to download and update the ticked Workshop mods itself
// (kServerModsSetupKey): on unless switched off.
bool ServerModsSetupSaved(const platform::ProgramFolders& folders);
// Saves the window's choice, keeping every other line of the file.
FileFailure SaveServerModsSetup(const platform::ProgramFolders& folders, bool on);
// What the window says, and the command line prints, when the program runs from inside the
// system's folder for temporary files: an archive's, whose cleaner takes the settings and the
// cluster along.
Text TemporaryRunFolderMessage(const Text& runFolder);
// What the window says when a folder it was given could not be saved: the run goes on with it,
// and the next start asks again.
Text FolderNotSavedMessage(const FileFailure& failure);
// False when the settings file that is read exists but cannot be read or understood: nothing may
// be taken from it or saved, and the user has to mend it, or let go of it. readFault (when given)
// then holds why it could not be read at all (another program holds it, ...), or None when it
// holds no text this program reads.
bool SavedSettingsUnderstood(const platform::ProgramFolders& folders,
                             FileFault* readFault = nullptr);
// What the window says when the settings file exists but cannot be read or understood, for the
// readFault SavedSettingsUnderstood gave: which file, why, and what the user can do about it. Only
// a file whose text is at fault may be deleted; one another program holds never is.
Text UnreadableSettingsMessage(const platform::ProgramFolders& folders, FileFault readFault);
// The same for the command line: the error for a settings file that exists but cannot be read or
// understood; empty when it is missing or can be read.
Text SettingsFileError(const platform::ProgramFolders& folders);

// The folders a command works on: given on the command line, or saved in the program's
// tamberlode.ini. Nothing is ever asked or saved.
#pragma once

#include "core/text.h"
#include "platform/program_folders.h"

struct SettledFolder {
  Text folder;
  Text error;     // empty when the folder is settled
  Text savedKey;  // the key of tamberlode.ini it came from; empty for a given folder
  Text what;      // what it is, for messages: "game client's root"
};

// The given folder made absolute against the working folder (it must be a folder), or the one
// saved under the key, which SavedFolderError checks once the run folder is current.
SettledFolder SettleFolder(const Text& given, const Text& option, const Text& key, const Text& what,
                           const platform::ProgramFolders& own);

// Makes the run folder the current folder, as the window program does, so saved folders that are
// relative mean the same to both. Given folders are settled before.
void EnterRunFolder(const platform::ProgramFolders& own);

// After EnterRunFolder: the error for a saved folder that is missing or is a file, naming its key
// and the settings file; empty for a folder that exists or was given.
Text SavedFolderError(const SettledFolder& folder, const Text& option,
                      const platform::ProgramFolders& own);

// After SavedFolderError found it there: a saved folder settled once as the shell takes it, against
// the run folder, as the window settles it; every path below it keeps the names as listed.
void SettleSavedFolder(SettledFolder& folder);

// For a command that reads the mod list only: the client's root folder, given or saved, with the
// run folder made current; the error, empty when the folder is settled.
Text SettleClientFolder(const Text& given, const platform::ProgramFolders& own, Text& folder);

// For a command that reads both game folders: the client's and the server's root, given or saved,
// with the run folder made current; the first error, empty when both are settled. The settings
// file must be readable, since the cluster key comes from it.
Text SettleBothFolders(const Text& givenClient, const Text& givenServer,
                       const platform::ProgramFolders& own, SettledFolder& client,
                       SettledFolder& server);

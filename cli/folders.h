// The folders a command works on: given on the command line, or saved in tamberlode.ini beside
// the program. Nothing is ever asked or saved.
#pragma once

#include "core/text.h"

struct SettledFolder {
  Text folder;
  Text error;  // empty when the folder is settled
};

// The given folder made absolute against the working folder (it must be a folder), or the one
// saved under the key.
SettledFolder SettleFolder(const Text& given, const Text& option, const Text& key, const Text& what,
                           const Text& runFolder);

// Makes the run folder the current folder, as the window program does, so saved folders that are
// relative mean the same to both. Given folders are settled before.
void EnterRunFolder(const Text& runFolder);

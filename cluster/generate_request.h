// A generation's request as the window and the command line both make it.
#pragma once

#include <vector>

#include "cluster/generate.h"
#include "mods/listed_mod.h"
#include "platform/program_folders.h"

// The form (its modKeys the ticked mods' folder names), the mods of the list and the folders; the
// cluster key of the program's settings file, and the server's cluster folder.
GenerateRequest NewGenerateRequest(const ClusterForm& form, const std::vector<ListedMod>& listed,
                                   const Text& clientRoot, const Text& serverRoot,
                                   const platform::ProgramFolders& programFolders);
// The folder names of the rows.
std::vector<Text> FolderNames(const std::vector<ListedMod>& rows);

// A generation's request as the window and the command line both make it.
#pragma once

#include <vector>

#include "cluster/generate.h"
#include "mods/listed_mod.h"
#include "platform/program_folders.h"

// The form (its modKeys the ticked mods' keys), the mods of the list and the folders; the cluster
// key of the program's settings file, and the server's cluster folder.
GenerateRequest NewGenerateRequest(const ClusterForm& form, const std::vector<ListedMod>& listed,
                                   const Text& clientRoot, const Text& serverRoot,
                                   const platform::ProgramFolders& programFolders);
// The mods' keys of the rows ("workshop-123", see ListedMod::key).
std::vector<Text> ModKeysOf(const std::vector<ListedMod>& rows);

// The generate command: copies the ticked mods to the server, writes the cluster folder from the
// form, tells the user, and copies the cluster into the documents folder.
#pragma once

#include "core/text.h"

// How a generation ends.
struct GenerateOptions {
  // Off: the cluster stays beside the executable, and the completion message names that folder.
  bool copyToDocuments = true;
};

// The click handler of the generate button: GenerateClusterWith the default options.
void GenerateCluster();
// The whole command, its messages included. True when every copy and write succeeded.
bool GenerateClusterWith(const GenerateOptions& options);
// Copies each ticked mod's folder into the server's mods folder; the destinations that failed are
// appended to failedPaths.
void CopyCheckedMods(TextArray& failedPaths);
// The modoverrides.lua key of each ticked mod, in row order: its folder name.
TextArray CollectModKeys();

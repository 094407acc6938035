// The cluster folder writer: MyDediServer with its Master and Caves shards and the seven files
// the dedicated server reads, every file in UTF-8 without a byte-order mark.
#pragma once

#include <vector>

#include "cluster/cluster_settings.h"
#include "core/text.h"

struct ClusterFolderResult {
  std::vector<Text> failedPaths;  // folders and files that could not be made, in writing order
  Text modOverrides;              // the modoverrides.lua text both shards got
  bool AllWritten() const { return failedPaths.empty(); }
};

// Writes the three folders and seven files under runFolder + "\MyDediServer". A failed folder or
// file does not stop the other steps.
ClusterFolderResult WriteClusterFolder(const ClusterSettings& settings, const Text& clusterKey,
                                       const Text& runFolder);

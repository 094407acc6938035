// The cluster folder writer: MyDediServer with its Master and Caves shards and the seven files
// the dedicated server reads, every file in UTF-8 without a byte-order mark. The seven files are
// written together: all of them, or none.
#pragma once

#include <vector>

#include "cluster/cluster_settings.h"
#include "core/text.h"
#include "platform/file_fault.h"

// One file of the cluster: its path below the cluster folder and its bytes.
struct ClusterFile {
  Text relativePath;
  Bytes bytes;
  bool ownerOnly = false;  // the token is the server owner's secret
};

// The seven files of a generation, in writing order.
std::vector<ClusterFile> ClusterFiles(const ClusterSettings& settings, const Text& clusterKey);

struct ClusterFolderResult {
  // The folders and files that could not be made, in writing order, and why; when there are any,
  // no file of the cluster was replaced (except those in notRestored, which could not be put
  // back).
  std::vector<FileFailure> failed;
  std::vector<FileFailure> notRestored;
  Text modOverrides;  // the modoverrides.lua text both shards got
  bool AllWritten() const { return failed.empty(); }
};

// Makes the cluster folder (with its missing parents) and its shard folders, and puts the files in
// place of the old ones once every one of them is written; any other file there stays. A file the
// game could not open for the length of its path is not written.
ClusterFolderResult WriteClusterFiles(const std::vector<ClusterFile>& files,
                                      const Text& clusterFolder);
// The cluster of the settings at runFolder + "\MyDediServer".
ClusterFolderResult WriteClusterFolder(const ClusterSettings& settings, const Text& clusterKey,
                                       const Text& runFolder);

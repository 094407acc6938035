#include "cluster/cluster_writer.h"

#include "cluster/cluster_texts.h"
#include "core/codepage.h"
#include "platform/files.h"
#include "platform/staging.h"

std::vector<ClusterFile> ClusterFiles(const ClusterSettings& settings, const Text& clusterKey) {
  const Text overrides = BuildModOverrides(settings.ModKeys);
  return {
      {"cluster_token.txt", AnsiToUtf8Bytes(settings.ClusterToken), true},
      {"cluster.ini", AnsiToUtf8Bytes(BuildClusterIni(settings, clusterKey))},
      {"Master\\server.ini", AnsiToUtf8Bytes(MasterServerIniText())},
      {"Master\\modoverrides.lua", AnsiToUtf8Bytes(overrides)},
      {"Caves\\modoverrides.lua", AnsiToUtf8Bytes(overrides)},
      {"Caves\\server.ini", AnsiToUtf8Bytes(CavesServerIniText())},
      {"Caves\\worldgenoverride.lua", AnsiToUtf8Bytes(CavesWorldgenOverrideText())},
  };
}

ClusterFolderResult WriteClusterFiles(const std::vector<ClusterFile>& files,
                                      const Text& clusterFolder) {
  ClusterFolderResult result;
  FileStaging staging;
  // The documents copy's parents may not exist yet.
  if (!staging.MakeFolder(clusterFolder)) result.failedPaths.push_back(clusterFolder);
  RemoveLeftoverTemporaries(clusterFolder);
  Text madeShard;
  for (const ClusterFile& file : files) {
    const Text target = clusterFolder + "\\" + file.relativePath;
    const size_t slash = file.relativePath.find('\\');
    const Text shard =
        slash == Text::npos ? Text() : clusterFolder + "\\" + file.relativePath.substr(0, slash);
    if (!shard.empty() && shard != madeShard) {
      madeShard = shard;
      if (!staging.MakeFolder(shard)) result.failedPaths.push_back(shard);
      RemoveLeftoverTemporaries(shard);
    }
    if (!staging.StageBytes(target, file.bytes, file.ownerOnly)) {
      result.failedPaths.push_back(target);
    }
  }
  if (result.failedPaths.empty()) {
    staging.Commit(&result.failedPaths);
  } else {
    staging.Discard();
  }
  return result;
}

ClusterFolderResult WriteClusterFolder(const ClusterSettings& settings, const Text& clusterKey,
                                       const Text& runFolder) {
  ClusterFolderResult result =
      WriteClusterFiles(ClusterFiles(settings, clusterKey), runFolder + "\\MyDediServer");
  result.modOverrides = BuildModOverrides(settings.ModKeys);
  return result;
}

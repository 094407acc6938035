#include "cluster/cluster_writer.h"

#include "cluster/cluster_texts.h"
#include "core/codepage.h"
#include "platform/files.h"
#include "platform/native_files.h"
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
  const FileFault made = staging.MakeFolder(clusterFolder);
  if (made != FileFault::None) result.failed.push_back({clusterFolder, made});
  RemoveLeftoverTemporaries(clusterFolder);
  // A folder that cannot be made fails every file in it for the same reason.
  Text shard;
  FileFault shardFault = made;
  for (const ClusterFile& file : files) {
    const Text target = clusterFolder + "\\" + file.relativePath;
    const size_t slash = file.relativePath.find('\\');
    const Text fileShard =
        slash == Text::npos ? Text() : clusterFolder + "\\" + file.relativePath.substr(0, slash);
    if (!fileShard.empty() && fileShard != shard) {
      shard = fileShard;
      shardFault = made != FileFault::None ? made : staging.MakeFolder(shard);
      if (shardFault != FileFault::None && made == FileFault::None) {
        result.failed.push_back({shard, shardFault});
      }
      RemoveLeftoverTemporaries(shard);
    }
    const FileFault fault = shardFault != FileFault::None ? shardFault
                            : !platform::OpenableByEveryProgram(target)
                                ? FileFault::PathTooLong
                                : staging.StageBytes(target, file.bytes, file.ownerOnly);
    if (fault != FileFault::None) result.failed.push_back({target, fault});
  }
  if (result.failed.empty()) {
    staging.Commit(&result.failed, &result.notRestored);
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

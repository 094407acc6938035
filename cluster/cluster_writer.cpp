#include "cluster/cluster_writer.h"

#include <map>

#include "lua/lua_job_client.h"
#include "platform/files.h"
#include "platform/staging.h"

std::vector<ClusterFile> ClusterFiles(const ClusterForm& form, const Text& clusterKey,
                                      const std::vector<ListedMod>& listedMods,
                                      const WorldOptions& worldOptions, const OwnerCluster& owner,
                                      LuaJobClient& reader) {
  // What an edited file reads back as is checked as the game reads it.
  const FileGeneration generation{form, clusterKey, listedMods, worldOptions, owner, reader};
  // Each of the owner's files the generation writes, in the table's order.
  std::vector<ClusterFile> files;
  const std::span<const OwnerFile> rows = OwnerFiles();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].merge) continue;
    std::optional<ClusterFile> file = rows[i].merge(rows[i], owner.byRow[i], generation);
    if (file) files.push_back(std::move(*file));
  }
  return files;
}

ClusterFolderResult WriteClusterFiles(const std::vector<ClusterFile>& files,
                                      const Text& clusterFolder) {
  ClusterFolderResult result;
  FileStaging staging;
  // The documents copy's parents may not exist yet.
  const FileFault made = staging.MakeFolder(clusterFolder);
  if (made != FileFault::None) result.failed.push_back({clusterFolder, made});
  RemoveLeftoverTemporaries(clusterFolder);
  // A folder that cannot be made fails every file in it for the same reason. Each shard folder is
  // made and cleared of leftovers once, before the first of its files is staged.
  std::map<Text, FileFault> shards;
  for (const ClusterFile& file : files) {
    const Text target = clusterFolder + "\\" + file.relativePath;
    const size_t slash = file.relativePath.find('\\');
    FileFault shardFault = made;
    if (slash != Text::npos) {
      const Text shard = clusterFolder + "\\" + file.relativePath.substr(0, slash);
      const auto known = shards.find(shard);
      if (known != shards.end()) {
        shardFault = known->second;
      } else {
        shardFault = made != FileFault::None ? made : staging.MakeFolder(shard);
        if (shardFault != FileFault::None && made == FileFault::None) {
          result.failed.push_back({shard, shardFault});
        }
        RemoveLeftoverTemporaries(shard);
        shards.emplace(shard, shardFault);
      }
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

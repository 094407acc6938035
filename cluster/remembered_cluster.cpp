#include "cluster/remembered_cluster.h"

#include "cluster/cluster_texts.h"
#include "cluster/generate.h"
#include "platform/files.h"

namespace {

bool HasClusterIni(const Text& folder) {
  Bytes ignored;
  return !folder.empty() && ReadFileIfThere(folder + "\\cluster.ini", ignored) != FileRead::Missing;
}

}  // namespace

ClusterForm UntouchedForm() {
  ClusterForm form;
  form.maxPlayers = 12;
  return form;
}

Text RememberedFolder(const Text& serverCluster, const Text& localCluster) {
  if (HasClusterIni(serverCluster)) return serverCluster;
  if (HasClusterIni(localCluster)) return localCluster;
  return Text();
}

RememberedCluster RememberCluster(const Text& serverCluster, const Text& localCluster,
                                  const ReaderCommand& reader) {
  RememberedCluster remembered;
  remembered.folder = RememberedFolder(serverCluster, localCluster);
  if (remembered.folder.empty()) return remembered;
  LuaJobClient client(reader);
  const OwnerClusterRead read = ReadOwnerCluster(remembered.folder, client);
  if (read.unreadable) {
    remembered.unreadable = read.unreadable;
    return remembered;
  }
  const std::span<const OwnerFile> rows = OwnerFiles();
  for (size_t i = 0; i < rows.size(); ++i) {
    const OwnerFileContent& file = read.files.byRow[i];
    if (rows[i].remember && file.present) rows[i].remember(rows[i], file, remembered);
  }
  return remembered;
}

RememberedCluster RememberOwnCluster(const platform::ProgramFolders& programFolders,
                                     const Text& clientRoot, const ReaderCommand& reader) {
  return RememberCluster(ServerClusterFolder(clientRoot),
                         LocalClusterFolder(programFolders.runFolder), reader);
}

ClusterForm OpeningForm(const RememberedCluster& remembered, const std::vector<Text>& listedKeys) {
  ClusterForm form = remembered.form;
  form.modKeys = RememberedTicks(remembered.modOverrides, listedKeys);
  return form;
}

std::vector<Text> RememberedTicks(const LuaData& overrides, const std::vector<Text>& listedKeys) {
  std::vector<Text> ticks;
  for (const Text& key : listedKeys) {
    const LuaData entry = OverridesKeyOf(overrides, key);
    if (entry.IsNil()) continue;
    const LuaData& enabled = overrides.Field(entry).Field("enabled");
    if (enabled.kind == LuaData::Kind::Boolean && enabled.boolean) ticks.push_back(key);
  }
  return ticks;
}

RememberedWorld RememberedWorldValues(const ShardWorldFiles& files, const WorldOptions& options,
                                      WorldShard shard, std::int32_t gameMode) {
  const ShardWorld world{shard, ShardOptions(options, shard), options.presets,
                         GameModeWord(gameMode)};
  return {OpeningWorldValues(world, files), ClusterDefaultValues(world, files)};
}

RememberedWorld RememberedWorldValues(const RememberedCluster& remembered,
                                      const WorldOptions& options, WorldShard shard) {
  const ShardWorldFiles& files =
      shard == WorldShard::Master ? remembered.masterWorld : remembered.cavesWorld;
  return RememberedWorldValues(files, options, shard, remembered.form.gameMode);
}

#include "cluster/cluster_writer.h"

#include <map>

#include "cluster/cluster_texts.h"
#include "cluster/game_ini.h"
#include "cluster/player_lists.h"
#include "core/codepage.h"
#include "platform/files.h"
#include "platform/staging.h"
#include "world/worldgen_override.h"

namespace {

// The owner's file with the template merged in, or the template where the owner has none.
Bytes MergedIni(const std::optional<SettingsText>& owner, const Text& templateText,
                const std::vector<Text>& formKeys) {
  return owner ? MergedGameIni(*owner, templateText, formKeys) : AnsiToUtf8Bytes(templateText);
}

// cluster.ini: the owner's with the form's keys (and the whitelist's places, when the form sets
// them) merged in, or the template.
Bytes ClusterIni(const ClusterForm& form, const Text& clusterKey,
                 const std::optional<SettingsText>& owner) {
  const Text templateText = BuildClusterIni(form, clusterKey);
  if (!form.whitelistSlots) return MergedIni(owner, templateText, ClusterIniFormKeys());
  if (!owner) {
    return EncodeSettings(
        WithWhitelistSlots({templateText, SettingsEncoding::Utf8}, *form.whitelistSlots));
  }
  return MergedGameIni(WithWhitelistSlots(*owner, *form.whitelistSlots), templateText,
                       ClusterIniFormKeys());
}

Bytes Overrides(const ClusterForm& form, const std::vector<ListedMod>& listedMods,
                const std::optional<LuaData>& owner) {
  return AnsiToUtf8Bytes(
      BuildModOverrides(form.modKeys, listedMods, owner.value_or(LuaData()), form.modOptions));
}

}  // namespace

std::vector<ClusterFile> ClusterFiles(const ClusterForm& form, const Text& clusterKey,
                                      const std::vector<ListedMod>& listedMods,
                                      const WorldOptions& worldOptions, const OwnerCluster& owner) {
  std::vector<ClusterFile> files = {
      {"cluster_token.txt", AnsiToUtf8Bytes(form.clusterToken), true},
      {"cluster.ini", ClusterIni(form, clusterKey, owner.clusterIni)},
      {"Master\\server.ini", MergedIni(owner.masterServerIni, MasterServerIniText(), {})},
      {"Master\\modoverrides.lua", Overrides(form, listedMods, owner.masterOverrides)},
      {"Caves\\modoverrides.lua", Overrides(form, listedMods, owner.cavesOverrides)},
      {"Caves\\server.ini", MergedIni(owner.cavesServerIni, CavesServerIniText(), {})},
  };
  const struct {
    WorldShard shard;
    const char* file;
    const LuaData& chosen;
    const ShardWorldFiles& owner;
  } shards[] = {
      {WorldShard::Master, "Master\\worldgenoverride.lua", form.masterWorld, owner.masterWorld},
      {WorldShard::Caves, "Caves\\worldgenoverride.lua", form.cavesWorld, owner.cavesWorld},
  };
  for (const auto& shard : shards) {
    const std::optional<Text> text =
        BuildWorldgenOverride(shard.shard, ShardOptions(worldOptions, shard.shard), shard.chosen,
                              shard.owner.worldgenOverride, shard.owner.levelDataOverride);
    if (text) files.push_back({shard.file, AnsiToUtf8Bytes(*text)});
  }
  // A list is written only when the form's edits change what the folder holds now.
  for (size_t i = 0; i < kPlayerLists.size(); ++i) {
    const std::optional<std::vector<Text>> lines =
        ChangedPlayerList(owner.playerLists[i], form.playerEdits[i]);
    if (lines) files.push_back({PlayerListFile(kPlayerLists[i]), EncodePlayerList(*lines)});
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

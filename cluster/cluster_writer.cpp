#include "cluster/cluster_writer.h"

#include <map>

#include "cluster/cluster_texts.h"
#include "cluster/game_ini.h"
#include "cluster/player_lists.h"
#include "core/codepage.h"
#include "lua/lua_sandbox.h"
#include "mods/mod_overrides.h"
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

// An owner's Lua table file as a generation leaves it: the owner's text edited toward the
// entries where it can be, else the full text. The owner's file is none when there is none.
ClusterFile OwnerTableFile(const Text& relativePath, const std::vector<LuaField>& entries,
                           const Text& fullText, const OwnerCluster& owner,
                           const std::optional<LuaData>& ownerTable, LuaSandbox& sandbox) {
  const auto source = owner.luaSources.find(relativePath);
  if (!ownerTable || source == owner.luaSources.end()) {
    return {relativePath, AnsiToUtf8Bytes(fullText)};
  }
  std::vector<LuaData> order;
  for (const LuaField& entry : entries) order.push_back(entry.key);
  const std::string fileName = relativePath.substr(relativePath.rfind('\\') + 1);
  std::optional<Bytes> edited = EditedOwnerTable(source->second, *ownerTable,
                                                 LuaData::Table(entries), order, sandbox, fileName);
  if (edited) return {relativePath, std::move(*edited)};
  ClusterFile file = {relativePath, AnsiToUtf8Bytes(fullText)};
  file.rewritten = true;
  return file;
}

ClusterFile Overrides(const Text& relativePath, const ClusterForm& form,
                      const std::vector<ListedMod>& listedMods, const OwnerCluster& owner,
                      const std::optional<LuaData>& ownerTable, LuaSandbox& sandbox) {
  const LuaData table = ownerTable.value_or(LuaData());
  return OwnerTableFile(relativePath,
                        ModOverridesEntries(form.modKeys, listedMods, table, form.modOptions),
                        BuildModOverrides(form.modKeys, listedMods, table, form.modOptions), owner,
                        ownerTable, sandbox);
}

}  // namespace

std::vector<ClusterFile> ClusterFiles(const ClusterForm& form, const Text& clusterKey,
                                      const std::vector<ListedMod>& listedMods,
                                      const WorldOptions& worldOptions, const OwnerCluster& owner) {
  // What an edited file reads back as is checked as the game reads it.
  LuaSandbox sandbox;
  std::vector<ClusterFile> files = {
      {"cluster_token.txt", AnsiToUtf8Bytes(form.clusterToken), true},
      {"cluster.ini", ClusterIni(form, clusterKey, owner.clusterIni)},
      {"Master\\server.ini", MergedIni(owner.masterServerIni, MasterServerIniText(), {})},
      Overrides("Master\\modoverrides.lua", form, listedMods, owner, owner.masterOverrides,
                sandbox),
      Overrides("Caves\\modoverrides.lua", form, listedMods, owner, owner.cavesOverrides, sandbox),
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
    const std::vector<WorldOption>& options = ShardOptions(worldOptions, shard.shard);
    const LuaData& ownerFile = shard.owner.worldgenOverride;
    const std::optional<std::vector<LuaField>> entries = WorldgenOverrideEntries(
        shard.shard, options, shard.chosen, ownerFile, shard.owner.levelDataOverride);
    if (!entries) continue;
    const std::optional<Text> text = BuildWorldgenOverride(
        shard.shard, options, shard.chosen, ownerFile, shard.owner.levelDataOverride);
    files.push_back(OwnerTableFile(shard.file, *entries, text.value_or(Text()), owner,
                                   ownerFile.IsNil() ? std::nullopt : std::optional(ownerFile),
                                   sandbox));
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

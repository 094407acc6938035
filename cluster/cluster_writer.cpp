#include "cluster/cluster_writer.h"

#include "cluster/cluster_texts.h"
#include "cluster/game_ini.h"
#include "cluster/player_lists.h"
#include "core/codepage.h"
#include "platform/files.h"
#include "platform/staging.h"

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
                                      const OwnerCluster& owner) {
  std::vector<ClusterFile> files = {
      {"cluster_token.txt", AnsiToUtf8Bytes(form.clusterToken), true},
      {"cluster.ini", ClusterIni(form, clusterKey, owner.clusterIni)},
      {"Master\\server.ini", MergedIni(owner.masterServerIni, MasterServerIniText(), {})},
      {"Master\\modoverrides.lua", Overrides(form, listedMods, owner.masterOverrides)},
      {"Caves\\modoverrides.lua", Overrides(form, listedMods, owner.cavesOverrides)},
      {"Caves\\server.ini", MergedIni(owner.cavesServerIni, CavesServerIniText(), {})},
  };
  if (!owner.cavesWorldgen) {
    files.push_back({"Caves\\worldgenoverride.lua", AnsiToUtf8Bytes(CavesWorldgenOverrideText())});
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
  // A folder that cannot be made fails every file in it for the same reason.
  Text shard;
  FileFault shardFault = made;
  for (const ClusterFile& file : files) {
    const Text target = clusterFolder + "\\" + file.relativePath;
    const size_t slash = file.relativePath.find('\\');
    const Text fileShard =
        slash == Text::npos ? Text() : clusterFolder + "\\" + file.relativePath.substr(0, slash);
    if (fileShard.empty()) {
      // A file beside cluster.ini after a shard's: only the cluster folder counts.
      shard = Text();
      shardFault = made;
    } else if (fileShard != shard) {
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

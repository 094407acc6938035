#include "cluster/remembered_cluster.h"

#include "cluster/cluster_texts.h"
#include "cluster/game_ini.h"
#include "cluster/generate.h"
#include "cluster/player_lists.h"
#include "platform/files.h"

namespace {

bool HasClusterIni(const Text& folder) {
  Bytes ignored;
  return !folder.empty() && ReadFileIfThere(folder + "\\cluster.ini", ignored) != FileRead::Missing;
}

// A token as the file holds it, without the line end an editor may have put after it.
Text TokenOf(Text token) {
  while (!token.empty() && (token.back() == '\n' || token.back() == '\r' || token.back() == ' ' ||
                            token.back() == '\t')) {
    token.pop_back();
  }
  return token;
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

ClusterForm FormOf(const OwnerCluster& owner) {
  ClusterForm form = UntouchedForm();
  if (owner.token) form.clusterToken = TokenOf(*owner.token);
  if (!owner.clusterIni) return form;
  const SettingsText& ini = *owner.clusterIni;
  form.clusterName = GameIniValue(ini, "NETWORK", "cluster_name");
  form.clusterDescription = GameIniValue(ini, "NETWORK", "cluster_description");
  form.clusterPassword = GameIniValue(ini, "NETWORK", "cluster_password");
  const Text players = GameIniValue(ini, "GAMEPLAY", "max_players");
  for (const Text& item : PlayerCountItems()) {
    if (players == item) form.maxPlayers = TextToInt(item);
  }
  form.pvp = GameIniValue(ini, "GAMEPLAY", "pvp") == "true";
  form.consoleEnabled = GameIniValue(ini, "MISC", "console_enabled") == "true";
  const Text mode = GameIniValue(ini, "GAMEPLAY", "game_mode");
  for (std::int32_t number = 1; number <= 3; ++number) {
    if (mode == GameModeWord(number)) form.gameMode = number;
  }
  return form;
}

RememberedCluster RememberCluster(const Text& serverCluster, const Text& localCluster) {
  RememberedCluster remembered;
  remembered.folder = RememberedFolder(serverCluster, localCluster);
  if (remembered.folder.empty()) return remembered;
  const OwnerClusterRead read = ReadOwnerCluster(remembered.folder);
  if (read.unreadable) {
    remembered.unreadable = read.unreadable;
    return remembered;
  }
  remembered.form = FormOf(read.files);
  remembered.modOverrides = read.files.masterOverrides.value_or(LuaData());
  remembered.masterWorld = read.files.masterWorld;
  remembered.cavesWorld = read.files.cavesWorld;
  for (size_t i = 0; i < kPlayerLists.size(); ++i) {
    remembered.playerLists[i] = read.files.playerLists[i].value_or(std::vector<Text>());
  }
  if (read.files.clusterIni) remembered.whitelistSlots = WhitelistSlotsOf(*read.files.clusterIni);
  return remembered;
}

RememberedCluster RememberOwnCluster(const platform::ProgramFolders& programFolders,
                                     const Text& clientRoot) {
  return RememberCluster(ServerClusterFolder(clientRoot),
                         LocalClusterFolder(programFolders.runFolder));
}

ClusterForm OpeningForm(const RememberedCluster& remembered,
                        const std::vector<Text>& listedFolders) {
  ClusterForm form = remembered.form;
  form.modKeys = RememberedTicks(remembered.modOverrides, listedFolders);
  return form;
}

std::vector<Text> RememberedTicks(const LuaData& overrides,
                                  const std::vector<Text>& listedFolders) {
  std::vector<Text> ticks;
  for (const Text& folder : listedFolders) {
    const LuaData key = OverridesKeyOf(overrides, folder);
    if (key.IsNil()) continue;
    const LuaData& enabled = overrides.Field(key).Field("enabled");
    if (enabled.kind == LuaData::Kind::Boolean && enabled.boolean) ticks.push_back(folder);
  }
  return ticks;
}

LuaData RememberedWorldValues(const RememberedCluster& remembered, const WorldOptions& options,
                              WorldShard shard) {
  const ShardWorldFiles& files =
      shard == WorldShard::Master ? remembered.masterWorld : remembered.cavesWorld;
  return OpeningWorldValues(ShardOptions(options, shard), files.worldgenOverride,
                            files.levelDataOverride);
}

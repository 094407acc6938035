#include "cluster/remembered_cluster.h"

#include "cluster/cluster_texts.h"
#include "cluster/game_ini.h"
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

ClusterSettings UntouchedForm() {
  ClusterSettings form;
  form.MaxPlayers = 12;
  return form;
}

Text RememberedFolder(const Text& serverCluster, const Text& localCluster) {
  if (HasClusterIni(serverCluster)) return serverCluster;
  if (HasClusterIni(localCluster)) return localCluster;
  return Text();
}

ClusterSettings FormOf(const OwnerCluster& owner) {
  ClusterSettings form = UntouchedForm();
  if (owner.token) form.ClusterToken = TokenOf(*owner.token);
  if (!owner.clusterIni) return form;
  const SettingsText& ini = *owner.clusterIni;
  form.ClusterName = GameIniValue(ini, "NETWORK", "cluster_name");
  form.ClusterDescription = GameIniValue(ini, "NETWORK", "cluster_description");
  form.ClusterPassword = GameIniValue(ini, "NETWORK", "cluster_password");
  const Text players = GameIniValue(ini, "GAMEPLAY", "max_players");
  for (const Text& item : PlayerCountItems()) {
    if (players == item) form.MaxPlayers = TextToInt(item);
  }
  form.Pvp = GameIniValue(ini, "GAMEPLAY", "pvp") == "true";
  form.ConsoleEnabled = GameIniValue(ini, "MISC", "console_enabled") == "true";
  const Text mode = GameIniValue(ini, "GAMEPLAY", "game_mode");
  for (std::int32_t number = 1; number <= 3; ++number) {
    if (mode == GameModeWord(number)) form.GameMode = number;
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
  if (read.files.clusterIni) {
    remembered.clusterKey = GameIniValue(*read.files.clusterIni, "SHARD", "cluster_key");
  }
  return remembered;
}

ClusterSettings OpeningForm(const RememberedCluster& remembered,
                            const std::vector<Text>& listedFolders) {
  ClusterSettings form = remembered.form;
  form.ModKeys = RememberedTicks(remembered.modOverrides, listedFolders);
  return form;
}

TextArray RememberedTicks(const LuaData& overrides, const std::vector<Text>& listedFolders) {
  TextArray ticks;
  for (const Text& folder : listedFolders) {
    const LuaData key = OverridesKeyOf(overrides, folder);
    if (key.IsNil()) continue;
    const LuaData& enabled = overrides.Field(key).Field("enabled");
    if (enabled.kind == LuaData::Kind::Boolean && enabled.boolean) ticks.Append(folder);
  }
  return ticks;
}

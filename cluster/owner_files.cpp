#include "cluster/owner_files.h"

#include <algorithm>

#include "cluster/cluster_texts.h"
#include "cluster/cluster_writer.h"
#include "cluster/game_ini.h"
#include "cluster/owner_cluster.h"
#include "cluster/owner_table.h"
#include "cluster/remembered_cluster.h"
#include "core/codepage.h"
#include "world/worldgen_override.h"

namespace {

using File = OwnerFileContent;
using Generation = FileGeneration;

// A token as the file holds it, without the line end an editor may have put after it.
Text TokenOf(Text token) {
  while (!token.empty() && (token.back() == '\n' || token.back() == '\r' || token.back() == ' ' ||
                            token.back() == '\t')) {
    token.pop_back();
  }
  return token;
}

std::optional<SettingsText> IniOf(const File& file) {
  return file.present ? std::optional(file.ini) : std::nullopt;
}

ShardWorldFiles& WorldOf(RememberedCluster& remembered, WorldShard shard) {
  return shard == WorldShard::Master ? remembered.masterWorld : remembered.cavesWorld;
}

// The list's place in the form's edits and the remembered lists.
size_t ListIndex(PlayerList list) {
  return static_cast<size_t>(std::find(kPlayerLists.begin(), kPlayerLists.end(), list) -
                             kPlayerLists.begin());
}

// What the form takes from each file.

void RememberToken(const OwnerFile&, const File& file, RememberedCluster& remembered) {
  remembered.form.clusterToken = TokenOf(file.token);
}

void RememberClusterIni(const OwnerFile&, const File& file, RememberedCluster& remembered) {
  const SettingsText& ini = file.ini;
  ClusterForm& form = remembered.form;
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
  remembered.whitelistSlots = WhitelistSlotsOf(ini);
}

// The ticks open with the mods the Master shard enables.
void RememberModOverrides(const OwnerFile&, const File& file, RememberedCluster& remembered) {
  remembered.modOverrides = file.table;
}

void RememberWorldgen(const OwnerFile& row, const File& file, RememberedCluster& remembered) {
  WorldOf(remembered, *row.shard).worldgenOverride = file.table;
}

void RememberLevelData(const OwnerFile& row, const File& file, RememberedCluster& remembered) {
  WorldOf(remembered, *row.shard).levelDataOverride = file.table;
}

void RememberList(const OwnerFile& row, const File& file, RememberedCluster& remembered) {
  remembered.playerLists[ListIndex(*row.list)] = file.lines;
}

// How a generation merges into each file.

// The owner's file with the template merged in, or the template where the owner has none.
Bytes MergedIni(const std::optional<SettingsText>& owner, const Text& templateText,
                const std::vector<Text>& formKeys) {
  return owner ? MergedGameIni(*owner, templateText, formKeys) : AnsiToUtf8Bytes(templateText);
}

// An owner's Lua table file as a generation leaves it: the owner's text edited toward the
// entries where it can be, else the whole text the program writes for them.
ClusterFile OwnerTableFile(const Text& relativePath, const std::vector<LuaField>& entries,
                           Text (*wholeText)(const std::vector<LuaField>&), const File& file,
                           LuaJobClient& reader) {
  if (!file.present) return {relativePath, AnsiToUtf8Bytes(wholeText(entries))};
  std::vector<LuaData> order;
  for (const LuaField& entry : entries) order.push_back(entry.key);
  const std::string fileName = relativePath.substr(relativePath.rfind('\\') + 1);
  std::optional<Bytes> edited =
      EditedOwnerTable(file.source, file.table, LuaData::Table(entries), order, reader, fileName);
  if (edited) return {relativePath, std::move(*edited)};
  ClusterFile written = {relativePath, AnsiToUtf8Bytes(wholeText(entries))};
  written.rewritten = true;
  return written;
}

std::optional<ClusterFile> WriteToken(const OwnerFile& row, const File&, const Generation& g) {
  return ClusterFile{row.relativePath, AnsiToUtf8Bytes(g.form.clusterToken), true};
}

// cluster.ini: the owner's with the form's keys (and the whitelist's places, when the form sets
// them) merged in, or the template.
std::optional<ClusterFile> MergeClusterIni(const OwnerFile& row, const File& file,
                                           const Generation& g) {
  const Text templateText = BuildClusterIni(g.form, g.clusterKey);
  const std::optional<SettingsText> owner = IniOf(file);
  if (!g.form.whitelistSlots) {
    return ClusterFile{row.relativePath, MergedIni(owner, templateText, ClusterIniFormKeys())};
  }
  if (!owner) {
    return ClusterFile{row.relativePath,
                       EncodeSettings(WithWhitelistSlots({templateText, SettingsEncoding::Utf8},
                                                         *g.form.whitelistSlots))};
  }
  return ClusterFile{row.relativePath,
                     MergedGameIni(WithWhitelistSlots(*owner, *g.form.whitelistSlots), templateText,
                                   ClusterIniFormKeys())};
}

std::optional<ClusterFile> MergeServerIni(const OwnerFile& row, const File& file,
                                          const Generation&) {
  const Text& templateText =
      *row.shard == WorldShard::Master ? MasterServerIniText() : CavesServerIniText();
  return ClusterFile{row.relativePath, MergedIni(IniOf(file), templateText, {})};
}

std::optional<ClusterFile> MergeModOverrides(const OwnerFile& row, const File& file,
                                             const Generation& g) {
  const ClusterForm& form = g.form;
  return OwnerTableFile(
      row.relativePath,
      ModOverridesEntries(form.modKeys, g.listedMods, file.table, form.modOptions),
      ModOverridesText, file, g.reader);
}

// A shard's worldgenoverride.lua with the world's values the form sets, or where there is none
// the one the cluster always gets.
std::optional<ClusterFile> MergeWorldgen(const OwnerFile& row, const File& file,
                                         const Generation& g) {
  const WorldShard shard = *row.shard;
  const LuaData& chosen = shard == WorldShard::Master ? g.form.masterWorld : g.form.cavesWorld;
  // The shard's leveldataoverride.lua lies beside it.
  const Text& path = row.relativePath;
  const Text levelData = path.substr(0, path.rfind('\\')) + "\\leveldataoverride.lua";
  const ShardWorldFiles files{file.table, g.owner.File(levelData).table};
  // The game mode the generation writes into cluster.ini.
  const ShardWorld world{shard, ShardOptions(g.worldOptions, shard), g.worldOptions.presets,
                         GameModeWord(g.form.gameMode)};
  const std::optional<std::vector<LuaField>> entries =
      WorldgenOverrideEntries(world, chosen, files);
  if (!entries) return std::nullopt;
  return OwnerTableFile(row.relativePath, *entries, WorldgenOverrideText, file, g.reader);
}

// A list is written only when the form's edits change what the folder holds now.
std::optional<ClusterFile> MergeList(const OwnerFile& row, const File& file, const Generation& g) {
  const std::optional<std::vector<Text>> owner =
      file.present ? std::optional(file.lines) : std::nullopt;
  const std::optional<std::vector<Text>> lines =
      ChangedPlayerList(owner, g.form.playerEdits[ListIndex(*row.list)]);
  if (!lines) return std::nullopt;
  return ClusterFile{row.relativePath, EncodePlayerList(*lines)};
}

// The table in the order a generation writes the files.
std::vector<OwnerFile> OwnerFileRows() {
  constexpr WorldShard kMaster = WorldShard::Master;
  constexpr WorldShard kCaves = WorldShard::Caves;
  using enum OwnerFileFormat;
  std::vector<OwnerFile> rows = {
      {"cluster_token.txt", Token, {}, {}, RememberToken, WriteToken},
      {"cluster.ini", Ini, {}, {}, RememberClusterIni, MergeClusterIni},
      {"Master\\server.ini", Ini, kMaster, {}, nullptr, MergeServerIni},
      {"Master\\modoverrides.lua", LuaTable, kMaster, {}, RememberModOverrides, MergeModOverrides},
      {"Caves\\modoverrides.lua", LuaTable, kCaves, {}, nullptr, MergeModOverrides},
      {"Caves\\server.ini", Ini, kCaves, {}, nullptr, MergeServerIni},
      {"Master\\worldgenoverride.lua", LuaTable, kMaster, {}, RememberWorldgen, MergeWorldgen},
      {"Master\\leveldataoverride.lua", LuaTable, kMaster, {}, RememberLevelData, nullptr},
      {"Caves\\worldgenoverride.lua", LuaTable, kCaves, {}, RememberWorldgen, MergeWorldgen},
      {"Caves\\leveldataoverride.lua", LuaTable, kCaves, {}, RememberLevelData, nullptr},
  };
  for (PlayerList list : kPlayerLists) {
    rows.push_back({PlayerListFile(list), Lines, {}, list, RememberList, MergeList});
  }
  return rows;
}

}  // namespace

std::span<const OwnerFile> OwnerFiles() {
  static const std::vector<OwnerFile> rows = OwnerFileRows();
  return rows;
}

const OwnerFile* OwnerFileAt(const Text& path) {
  for (const OwnerFile& row : OwnerFiles()) {
    const Text below = "\\" + row.relativePath;
    if (path.size() >= below.size() &&
        path.compare(path.size() - below.size(), below.size(), below) == 0) {
      return &row;
    }
  }
  return nullptr;
}

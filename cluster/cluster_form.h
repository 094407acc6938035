// The values of one generation, as the form and the mod list give them: what the window shows and
// the command line takes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "cluster/player_lists.h"
#include "core/text.h"
#include "lua/lua_data.h"

struct ClusterForm {
  Text clusterToken;
  // The keys of the ticked mods ("workshop-123", see ListedMod::key), in list order: each is
  // the mod's modoverrides.lua key and the name of its copy in the server's mods folder.
  std::vector<Text> modKeys;
  Text clusterName;
  Text clusterDescription;
  Text clusterPassword;
  std::int32_t maxPlayers = 0;
  bool pvp = false;
  bool consoleEnabled = false;
  // 0 until a mode radio is clicked; then 1 生存模式, 2 荒野模式, 3 无尽模式.
  std::int32_t gameMode = 0;
  // The option values set in the program, by mod key: a table of option name and value. A mod
  // without one keeps the options its modoverrides.lua entry has.
  std::map<Text, LuaData> modOptions;
  // The world's option values set in the program for each shard, a table by option name; nil
  // when none was set (the shard's worldgenoverride.lua stays as it is).
  LuaData masterWorld;
  LuaData cavesWorld;
  // What the owner changed in the lists of who may play: merged, at the generation, into the lists
  // each cluster folder holds then.
  PlayerListEdits playerEdits;
  // The places reserved for the whitelist (whitelist_slots); none: each cluster keeps its own.
  std::optional<std::int32_t> whitelistSlots;
};

// The values of one generation, as the form and the mod list give them.
#pragma once

#include <cstdint>
#include <map>

#include "core/text.h"
#include "mods/lua_data.h"

struct ClusterSettings {
  Text ClusterToken;
  // The modoverrides.lua keys of the ticked mods, in list order: each mod's folder name, which is
  // also the folder copied to the server.
  TextArray ModKeys;
  Text ClusterName;
  Text ClusterDescription;
  Text ClusterPassword;
  std::int32_t MaxPlayers = 0;
  bool Pvp = false;
  bool ConsoleEnabled = false;
  // 0 until a mode radio is clicked; then 1 生存模式, 2 荒野模式, 3 无尽模式.
  std::int32_t GameMode = 0;
  // The option values set in the program, by mod folder: a table of option name and value. A mod
  // without one keeps the options its modoverrides.lua entry has.
  std::map<Text, LuaData> ModOptions;
};

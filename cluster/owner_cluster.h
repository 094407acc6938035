// A cluster folder as the owner left it: the files a generation writes there, read as the game
// reads them. A generation keeps from them what the form does not set; the form opens with them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "core/settings_text.h"
#include "core/text.h"
#include "lua/lua_data.h"
#include "mods/unreadable_file.h"
#include "world/worldgen_override.h"

struct OwnerCluster {
  // Each file as it was read; none when the file is missing.
  std::optional<Text> token;  // cluster_token.txt (none also when it is no UTF-8 text)
  std::optional<SettingsText> clusterIni;
  std::optional<SettingsText> masterServerIni;
  std::optional<SettingsText> cavesServerIni;
  std::optional<LuaData> masterOverrides;  // the table each modoverrides.lua returns
  std::optional<LuaData> cavesOverrides;
  ShardWorldFiles masterWorld;  // Master\worldgenoverride.lua and leveldataoverride.lua
  ShardWorldFiles cavesWorld;
  // The bytes of each Lua file above that was read, by its path below the folder: a generation
  // edits the owner's text in place.
  std::map<Text, Bytes> luaSources;
  // The lines of adminlist.txt, whitelist.txt and blocklist.txt, in the order of kPlayerLists.
  std::array<std::optional<std::vector<Text>>, 3> playerLists;
};

struct OwnerClusterRead {
  OwnerCluster files;
  // The first file that could not be read as the game reads it: nothing may be written over the
  // folder then.
  std::optional<UnreadableFile> unreadable;
};

// Reads the files of the cluster folder (one that is missing, or a missing file, reads as none).
OwnerClusterRead ReadOwnerCluster(const Text& clusterFolder);

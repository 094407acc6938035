// A shard's worldgenoverride.lua, the owner's file for world options: what the server applies to
// the world from it at each start, the values the world's options open with, and the file a
// generation writes.
//
// At every start the server takes leveldataoverride.lua (the game's complete level, never written
// here) or else the game's default level, merges an enabled worldgenoverride.lua over it (where
// both its worldgen and its settings preset resolve, the presets' data replaces the level data
// instead), forces a few settings for the wilderness and endless game modes before merging the
// file again, and copies every key present onto the saved world. A key that no file names keeps
// the world's value, so going back to a default means writing it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"
#include "world/world_option.h"

// A shard's two world files as the owner left them: the tables they return, nil for a missing
// file.
struct ShardWorldFiles {
  LuaData worldgenOverride;
  LuaData levelDataOverride;
  bool operator==(const ShardWorldFiles&) const = default;
};

// What besides its files decides the values the server gives a shard's options.
struct ShardWorld {
  WorldShard shard = WorldShard::Master;
  const std::vector<WorldOption>& options;
  const WorldPresets& presets;
  Text gameMode;  // cluster.ini's game_mode ("survival", "wilderness", "endless")
};

// The value of each of the shard's options, by name, that the server applies where the owner's
// worldgenoverride.lua names none: that file's preset's, else the game mode's, else that of
// leveldataoverride.lua where no preset replaces it, else the location's default. What the world
// dialog marks as the default.
LuaData ClusterDefaultValues(const ShardWorld& world, const ShardWorldFiles& files);

// The value of each option as the server applies it at its next start: the override of an
// enabled worldgenoverride.lua over the cluster's default. What the world's options open with,
// and what a generation sets its values against.
LuaData OpeningWorldValues(const ShardWorld& world, const ShardWorldFiles& files);

// The entries of the shard's worldgenoverride.lua as a generation leaves it, in the order it
// writes them; none when the file stays as it is, or stays away. chosen holds the values set in
// the program by option name (nil when none was set: the owner's file stays, and a cluster
// without one gets the file it always got: Caves its preset where it has no level data either,
// Master none). Otherwise the file has override_enabled = true and every key the owner gave it;
// in overrides, each option set in the program that the owner's file names or whose value differs
// from what the server would apply without it, "default" included, and the owner's overrides of
// names not set in the program.
std::optional<std::vector<LuaField>> WorldgenOverrideEntries(const ShardWorld& world,
                                                             const LuaData& chosen,
                                                             const ShardWorldFiles& files);
// The whole worldgenoverride.lua that holds the entries, in code page 936.
Text WorldgenOverrideText(const std::vector<LuaField>& entries);

// The world's options as the game's own scripts define them (scripts/map/customize.lua): for each
// shard the options the game offers there, in the game's order, each with its kind, its group, the
// default of the shard's location and its choices.
#pragma once

#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"

// Master is the forest, Caves the caves.
enum class WorldShard { Master, Caves };

enum class WorldOptionKind {
  Worldgen,  // used only when a world is generated
  Settings,  // applied to an existing world at the server's next start
};

struct WorldChoice {
  LuaData data;  // the value an override holds ("often")
  Text label;    // what the game shows for it
  bool operator==(const WorldChoice&) const = default;
};

struct WorldOption {
  Text name;   // the override's name ("spiders")
  Text label;  // what the game shows (its name where the game has no label)
  WorldOptionKind kind = WorldOptionKind::Worldgen;
  Text group;       // the group's name ("monsters")
  Text groupLabel;  // what the game shows for the group
  int order = 0;    // 1, 2, ... in the game's list of the shard's options of this kind
  // The value in the shard's location (forest, cave) when nothing overrides it. Options differ per
  // location in their defaults and some in their choices, so each shard has rows of its own.
  LuaData defaultValue;
  std::vector<WorldChoice> choices;  // in the game's order
  bool operator==(const WorldOption&) const = default;
};

// A preset of the game's (map/levels.lua and map/levels/*.lua): the values its data gives the
// overrides, merged with its location's as the game merges them. A worldgenoverride.lua names
// presets by id, matched without regard to case.
struct WorldPreset {
  Text id;
  LuaData overrides;  // a table of values by option name
  bool operator==(const WorldPreset&) const = default;
};

struct WorldPresets {
  std::vector<WorldPreset> worldgen;  // the game's GetDataForWorldGenID
  std::vector<WorldPreset> settings;  // the game's GetDataForSettingsID
  bool operator==(const WorldPresets&) const = default;
};

struct WorldOptions {
  std::vector<WorldOption> master;  // generation options first, then settings
  std::vector<WorldOption> caves;
  WorldPresets presets;
  bool operator==(const WorldOptions&) const = default;
};

const std::vector<WorldOption>& ShardOptions(const WorldOptions& options, WorldShard shard);
// The game's name of the shard's location: "forest" or "cave".
const char* ShardLocation(WorldShard shard);
// The option of that name among the shard's; none when the shard has none.
const WorldOption* FindWorldOption(const std::vector<WorldOption>& options, const Text& name);
// The preset of that id, as the game finds it (any case); none when there is none.
const WorldPreset* FindWorldPreset(const std::vector<WorldPreset>& presets, const Text& id);

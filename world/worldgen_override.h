// A shard's worldgenoverride.lua, the owner's file for world options: read as the game reads it,
// the values the world's options open with, and the file a generation writes. The server reads
// leveldataoverride.lua (the game's complete level, never written here) and then
// worldgenoverride.lua, whose overrides count only with override_enabled = true.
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

// The value of each of the shard's options, by name, as the server uses it: the override of
// worldgenoverride.lua where override_enabled is true, else that of leveldataoverride.lua, else
// the default. Either table is nil when there is no such file.
LuaData OpeningWorldValues(const std::vector<WorldOption>& options, const LuaData& worldgenOverride,
                           const LuaData& levelDataOverride);

// The shard's worldgenoverride.lua as a generation leaves it, in code page 936; none when the
// file stays as it is, or stays away. chosen holds the values set in the program by option name
// (nil when none was set: the owner's file stays, and a cluster without one gets the file it
// always got: Caves its preset, Master none). Otherwise the file has override_enabled = true and
// every key the owner gave it; in overrides, each option set in the program where its value
// differs from what the server would use without it (leveldataoverride.lua's, else the default),
// and the owner's overrides of names not set in the program. Caves keeps preset = "DST_CAVE".
std::optional<Text> BuildWorldgenOverride(WorldShard shard, const std::vector<WorldOption>& options,
                                          const LuaData& chosen, const LuaData& owner,
                                          const LuaData& levelDataOverride);
// The entries of that file, in the order it writes them; none when it is not written.
std::optional<std::vector<LuaField>> WorldgenOverrideEntries(
    WorldShard shard, const std::vector<WorldOption>& options, const LuaData& chosen,
    const LuaData& owner, const LuaData& levelDataOverride);
// The whole worldgenoverride.lua that holds the entries.
Text WorldgenOverrideText(const std::vector<LuaField>& entries);

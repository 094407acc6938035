// A shard's world options as options with choices, for the window's dialog and the command line
// alike.
#pragma once

#include <vector>

#include "lua/lua_data.h"
#include "lua/options_with_choices.h"
#include "world/world_option.h"

// The shard's options (ShardOptions) in the game's order, each with its value among current and
// the one among defaults marked as the default (tables by option name: OpeningWorldValues,
// ClusterDefaultValues), its kind and group as facets. A heading stands above each group of each
// kind; world-generation options say when they count.
OptionsWithChoices WorldOptionChoices(const std::vector<WorldOption>& options,
                                      const LuaData& current, const LuaData& defaults);

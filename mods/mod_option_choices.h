// A mod's configuration options as options with choices, for the window's dialog and the command
// line alike.
#pragma once

#include <vector>

#include "lua/lua_data.h"
#include "lua/options_with_choices.h"
#include "mods/mod_info.h"

// The mod's options in its order, each with its value among the values (a table of option name
// and value; options of one name share one) and the mod's default marked. An option with a single
// choice is a heading: mods use them to name sections.
OptionsWithChoices ModOptionChoices(const std::vector<ModOption>& options, const LuaData& values);

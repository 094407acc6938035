// The values of a mod's configuration options, as modoverrides.lua holds them: a table of option
// name and value. The program shows each option's value and writes only those that differ from
// the mod's default, so a mod left at its defaults picks up new defaults when the mod changes them.
#pragma once

#include <vector>

#include "lua/lua_data.h"
#include "lua/lua_record.h"
#include "mods/mod_info.h"

// The value of each option: the configured one (an entry's configuration_options, nil for none)
// where there is one, else the option's default. Options of one name share a value.
LuaData CurrentOptionValues(const std::vector<ModOption>& options, const LuaData& configured);
// The configuration_options to write: the owner's configured table with each of the mod's options
// that has a chosen value set to it, or left out where that is the default; other names stay as
// the owner wrote them. Nil when nothing is left.
LuaData ConfigurationToWrite(const std::vector<ModOption>& options, const LuaData& chosen,
                             const LuaData& configured);

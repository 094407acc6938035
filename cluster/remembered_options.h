// The option values a mod's options open with: those of its entry in the remembered cluster's
// Master\modoverrides.lua, the mod's defaults where the entry sets none. The window's options
// dialog and tamberlode-cli start from them.
#pragma once

#include "lua/lua_data.h"
#include "mods/listed_mod.h"

// The values by option name (see CurrentOptionValues) of the listed mod, from the entries of a
// modoverrides.lua (nil for none); the entry is the one whose key names the mod as the game
// matches it.
LuaData RememberedOptionValues(const LuaData& overrides, const ListedMod& mod);

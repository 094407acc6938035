// An owner's modoverrides.lua, run as the game loads it: a chunk in an environment of its own that
// returns a table, each key a mod and each value that mod's settings.
#pragma once

#include "core/text.h"
#include "mods/lua_data.h"
#include "mods/lua_sandbox.h"

enum class OverridesProblem {
  None,
  NotUtf8,    // the bytes are not UTF-8 text
  LuaError,   // Lua cannot load or run it
  NotATable,  // it returns no table
};

struct ModOverridesRead {
  OverridesProblem problem = OverridesProblem::None;
  Text luaError;    // Lua's message, for LuaError
  LuaData entries;  // the table it returns
};

ModOverridesRead ReadModOverrides(const Bytes& file, LuaSandbox& sandbox);

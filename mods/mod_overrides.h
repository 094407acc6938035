// An owner's modoverrides.lua, run as the game loads it: a chunk in an environment of its own that
// returns a table, each key a mod and each value that mod's settings.
#pragma once

#include <optional>
#include <string>

#include "core/text.h"
#include "lua/lua_data.h"
#include "lua/lua_sandbox.h"
#include "mods/unreadable_file.h"

struct ModOverridesRead {
  // Why it could not be read (NotUtf8, LuaError or NotATable); none when it was.
  std::optional<UnreadableCause> problem;
  Text luaError;    // Lua's message, for LuaError
  LuaData entries;  // the table it returns
};

ModOverridesRead ReadModOverrides(const Bytes& file, LuaSandbox& sandbox,
                                  const std::string& fileName = "modoverrides.lua");

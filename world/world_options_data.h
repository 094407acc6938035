// The world's options read from the game's scripts as plain data, the shape in which they cross
// from the reading process and are kept in the program's cache.
#pragma once

#include <optional>

#include "lua/lua_data.h"
#include "world/customize_job.h"

LuaData WorldOptionsReadData(const WorldOptionsRead& read);
// None when the data is not of that shape.
std::optional<WorldOptionsRead> WorldOptionsReadOf(const LuaData& data);

// LuaData written as Lua source that reads back as the same data: strings escaped, numbers that
// give back the same double, tables with their keys in their stable order. Texts are code page 936,
// which the writer of a file converts to UTF-8 as it does every text.
#pragma once

#include "core/text.h"
#include "lua/lua_data.h"

Text LuaLiteral(const LuaData& data);
// A string's body between double quotes: backslash, double quote and control bytes escaped; the
// second byte of a double-byte character is part of it, never a backslash.
Text LuaStringBody(const Text& text);
// A table key as it stands before "=": a name where Lua allows one ("lang"), otherwise in brackets
// (["Draw over FoW"], [1]).
Text LuaKey(const LuaData& key);

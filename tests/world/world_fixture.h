// What the world tests share: readable failures for Lua data and a shard's options written out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "lua/lua_data.h"
#include "lua/lua_literal.h"
#include "world/world_option.h"

inline void PrintTo(const LuaData& data, std::ostream* out) {
  *out << LuaLiteral(data);
}

inline LuaData Str(const std::string& text) {
  return LuaData::String(text);
}

// A table of string keys and values, in any order.
inline LuaData Strings(const std::vector<std::pair<std::string, LuaData>>& entries) {
  std::vector<LuaField> fields;
  for (const auto& [key, value] : entries) fields.push_back({Str(key), value});
  return LuaData::Table(std::move(fields));
}

// An option whose choices are the data given, each labelled with its data.
inline WorldOption Option(const std::string& name, WorldOptionKind kind,
                          const std::string& fallback, const std::vector<std::string>& choices) {
  WorldOption option;
  option.name = name;
  option.label = name;
  option.kind = kind;
  option.defaultValue = Str(fallback);
  for (const std::string& data : choices) option.choices.push_back({Str(data), data});
  return option;
}

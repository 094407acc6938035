#include "cluster/mod_option_values.h"

#include <algorithm>

#include "lua/lua_record.h"

LuaData CurrentOptionValues(const std::vector<ModOption>& options, const LuaData& configured) {
  LuaData values = LuaData::Table({});
  for (const ModOption& option : options) {
    const LuaData& set = configured.Field(option.name);
    values = WithField(std::move(values), LuaData::String(option.name),
                       set.IsNil() ? option.defaultValue : set);
  }
  return values;
}

LuaData ConfigurationToWrite(const std::vector<ModOption>& options, const LuaData& chosen,
                             const LuaData& configured) {
  LuaData result = configured.kind == LuaData::Kind::Table ? configured : LuaData::Table({});
  for (const ModOption& option : options) {
    const LuaData& value = chosen.Field(option.name);
    if (value.IsNil()) continue;  // not chosen: as the owner has it
    const bool atDefault = value == option.defaultValue;
    result =
        WithField(std::move(result), LuaData::String(option.name), atDefault ? LuaData() : value);
  }
  return result.fields.empty() ? LuaData() : result;
}

#include "cluster/mod_option_values.h"

#include <algorithm>

LuaData WithField(LuaData table, const LuaData& key, LuaData value) {
  if (table.kind != LuaData::Kind::Table) table = LuaData::Table({});
  std::erase_if(table.fields, [&](const LuaField& field) { return field.key == key; });
  if (!value.IsNil()) table.fields.push_back({key, std::move(value)});
  return LuaData::Table(std::move(table.fields));
}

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

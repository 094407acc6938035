#include "lua/lua_record.h"

#include <algorithm>
#include <cmath>
#include <utility>

LuaData WithField(LuaData table, const LuaData& key, LuaData value) {
  if (table.kind != LuaData::Kind::Table) table = LuaData::Table({});
  std::erase_if(table.fields, [&](const LuaField& field) { return field.key == key; });
  if (!value.IsNil()) table.fields.push_back({key, std::move(value)});
  return LuaData::Table(std::move(table.fields));
}

LuaData LuaList(std::vector<LuaData> items) {
  std::vector<LuaField> fields;
  fields.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    fields.push_back({LuaData::Number(static_cast<double>(i + 1)), std::move(items[i])});
  }
  return LuaData::Table(std::move(fields));
}

std::string LuaRecord::String(std::string_view name) {
  const LuaData& value = record_.Field(name);
  if (value.kind != LuaData::Kind::String) ok_ = false;
  return value.string;
}

bool LuaRecord::Boolean(std::string_view name) {
  const LuaData& value = record_.Field(name);
  if (value.kind != LuaData::Kind::Boolean) ok_ = false;
  return value.boolean;
}

int LuaRecord::Number(std::string_view name, int last) {
  const LuaData& value = record_.Field(name);
  if (value.kind != LuaData::Kind::Number || value.number < 0 || value.number > last ||
      value.number != std::floor(value.number)) {
    ok_ = false;
    return 0;
  }
  return static_cast<int>(value.number);
}

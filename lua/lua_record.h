// Building and reading plain Lua data as records: what jobs of the reading process answer with,
// what the program keeps in its caches, and the tables it writes into the owner's files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lua/lua_data.h"

// The table with the key set to the value (added or replaced; nil removes it).
LuaData WithField(LuaData table, const LuaData& key, LuaData value);
// A list: the items at 1, 2, ...
LuaData LuaList(std::vector<LuaData> items);

// Reads the fields of one record; Ok() turns false at the first that is missing or of another
// kind, and the value read is then empty or zero.
class LuaRecord {
 public:
  explicit LuaRecord(const LuaData& record) : record_(record) {}
  bool Ok() const { return ok_; }
  std::string String(std::string_view name);
  bool Boolean(std::string_view name);
  // A whole number from 0 to last.
  int Number(std::string_view name, int last);

 private:
  const LuaData& record_;
  bool ok_ = true;
};

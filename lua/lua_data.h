// A Lua value kept as data: what an option's choices and default hold, and what an owner's
// modoverrides.lua sets. Strings are code page 936 text (the file's UTF-8 converted), zero bytes
// allowed; a number is exactly the double Lua holds; a table keeps its entries in a stable order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LuaField;

struct LuaData {
  enum class Kind { Nil, Boolean, Number, String, Table };
  Kind kind = Kind::Nil;
  bool boolean = false;
  double number = 0;
  std::string string;
  // A table's entries, ordered by key: numbers ascending, then strings by their bytes, then false
  // and true. Keys are never nil.
  std::vector<LuaField> fields;

  static LuaData Boolean(bool value);
  static LuaData Number(double value);
  static LuaData String(std::string value);
  static LuaData Table(std::vector<LuaField> fields);

  bool IsNil() const { return kind == Kind::Nil; }
  // The value of the key in a table; nil for a missing key or a value that is no table.
  const LuaData& Field(const LuaData& key) const;
  const LuaData& Field(std::string_view name) const;
  // Moves the value of the named field out, leaving nil; nil for a missing one.
  LuaData Take(std::string_view name);
  // Entries 1, 2, ... of a table up to the first missing one, as ipairs walks them.
  std::vector<const LuaData*> Sequence() const;
  std::vector<LuaData*> Sequence();
};

// Equal as data: same kind and value, tables entry by entry (NaN equals nothing, as in Lua).
bool operator==(const LuaData& a, const LuaData& b);

// One entry of a table.
struct LuaField {
  LuaData key;
  LuaData value;
  bool operator==(const LuaField&) const = default;
};

// The order of table keys above.
bool KeyLess(const LuaData& a, const LuaData& b);
// A number as Lua writes it with tostring ("%.14g": 42, 0.3, 1e+15).
std::string LuaNumberText(double number);

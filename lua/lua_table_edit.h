// The source of a file that returns a table (`return { ... }`), edited toward new data with the
// least change: an entry whose value stays is left as it is written, a nested table is edited
// entry by entry, a changed value is written anew in its place, an entry that goes is taken out
// with its separator (and its line, when it stood alone there), and a new entry goes before the
// closing brace in the style of its neighbours. Comments are never removed. The file is only
// tokenized, never evaluated: what its values are comes from reading it through the sandbox.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lua/lua_data.h"

// How strings of the source and of the data relate: a key's bytes as written in the source as the
// data holds them, and a literal (LuaLiteral, in the data's form) as source bytes.
struct LuaSourceForm {
  std::function<std::string(std::string_view)> toData;
  std::function<std::string(const std::string&)> toSource;
};

// The source edited so that it returns target, given that it returns current now. order holds the
// keys of the returned table in the order new ones go in; other new keys follow in key order.
// None when the source cannot be edited so: it is not a plain `return { ... }` (code around it), a
// key is computed or given twice, or a value that must change is an expression or a call, or an
// item of a list must go. The caller reads the result back to make sure of it.
std::optional<std::string> EditReturnedTable(std::string_view source, const LuaData& current,
                                             const LuaData& target,
                                             const std::vector<LuaData>& order,
                                             const LuaSourceForm& form);

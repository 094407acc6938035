// A value given on the command line for an option with choices: the choice it names.
#pragma once

#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"

struct ChoiceWords {
  const LuaData* data;  // the value the choice stands for
  Text label;           // what it is shown as
};

struct ChoiceWorded {
  const LuaData* data = nullptr;  // none when the value names no choice, or several
  bool several = false;           // it could be more than one
};

// The choice the value names: its data written as a Lua literal ("\"default\"", 30, true); else
// the one choice whose label is the value or, bare, whose text is ("default" for "default", with
// no quotes to type).
ChoiceWorded ChoiceOfWords(const std::vector<ChoiceWords>& choices, const Text& value);

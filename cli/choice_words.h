// Options with choices (a mod's options, a shard's world settings) on the command line: the lines
// the options and world commands print, and the option and value a setting NAME=VALUE names.
#pragma once

#include <optional>

#include "core/text.h"
#include "lua/lua_data.h"
#include "lua/options_with_choices.h"

// One line per option: name, label, its facets, current value, default, then each choice as
// data=label, tab-separated; values as Lua literals, texts on one line.
Text OptionLines(const OptionsWithChoices& options);

struct OptionWorded {
  Text name;
  std::optional<LuaData> data;  // none when the setting names no option or no value
  Text error;                   // why, naming what it may be
};

// The option and value the setting names. The name ends at the first "=" that ends an option's
// name, else at the first "=". The value is a choice's data written as a Lua literal
// ("\"default\"", 30, true), else the one choice whose label is the value or, bare, whose text is
// ("default" for "default", with no quotes to type). Options of one name share a value, so the
// choices of each count. The error names the options' owner as given ("mod row 2 (Name)",
// "master") and what the choices' labels are called ("description", "label").
OptionWorded OptionOfWords(const OptionsWithChoices& options, const Text& nameAndValue,
                           const Text& owner, const Text& labelWord);

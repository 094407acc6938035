// Options whose values are picked from choices, alike for a mod's options and a world's settings:
// what the window's dialog of choices and the command line show and read. Plain data; the mods'
// and the world's own types build it.
#pragma once

#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"

struct OptionChoice {
  LuaData data;  // what the option is set to
  Text label;    // what the choice shows
  Text hover;    // empty where there is none
  bool operator==(const OptionChoice&) const = default;
};

struct OptionWithChoices {
  Text name;   // the key its value is set by, as the file writes it: any text, and repeatable
  Text label;  // empty where the option gives none; then its name stands for it
  Text hover;
  // Words for what else sets the option apart (a world option's kind and group), printed by the
  // command line between the label and the values.
  std::vector<Text> facets;
  std::vector<OptionChoice> choices;  // in the order given
  LuaData defaultValue;               // the value marked as the default; nil for none
  // The value it has now; nil for none. It need not be one of the choices: it is offered then as
  // it is.
  LuaData current;
  // A heading that stands above it (the option starts a group); empty for none.
  Text headingAbove;
  // It stands as a heading itself, its choices not offered: a mod names its sections with options
  // of a single choice.
  bool heading = false;
  int page = 0;  // the page it stands on, when there are pages
  bool operator==(const OptionWithChoices&) const = default;
};

struct OptionsWithChoices {
  std::vector<OptionWithChoices> options;
  std::vector<Text> pages;  // the names of the pages; none: all on one page
  bool operator==(const OptionsWithChoices&) const = default;
};

// Adds the options as a page of that name, after the pages there are.
void AddPage(OptionsWithChoices& to, Text name, OptionsWithChoices page);

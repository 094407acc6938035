// The items of one row of a dialog of choices over Lua values, alike for a mod's options and the
// world's settings.
#pragma once

#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"
#include "ui/choices_dialog.h"

struct ValueChoice {
  Text label;
  Text hover;  // empty where there is none
  LuaData data;
};

// Gives the row one item per choice, the default's marked; a default or a current value that no
// choice holds is offered as it is, marked as such. Selects the current value and names the
// default's item. Returns the value each item stands for.
std::vector<LuaData> FillChoiceRow(ChoiceRow& row, const std::vector<ValueChoice>& choices,
                                   const LuaData& defaultValue, const LuaData& current);

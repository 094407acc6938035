#include "app/choice_items.h"

#include <algorithm>

#include "lua/lua_literal.h"

std::vector<LuaData> FillChoiceRow(ChoiceRow& row, const std::vector<ValueChoice>& choices,
                                   const LuaData& defaultValue, const LuaData& current) {
  const Text defaultMark = "（默认）";
  std::vector<LuaData> data;
  const auto add = [&](Text label, Text hover, const LuaData& value) {
    row.choices.push_back(std::move(label));
    row.hovers.push_back(std::move(hover));
    data.push_back(value);
  };
  for (const ValueChoice& choice : choices) {
    add(choice.label + (choice.data == defaultValue ? defaultMark : Text()), choice.hover,
        choice.data);
  }
  const auto offer = [&](const LuaData& value, const Text& mark) {
    if (value.IsNil() || std::find(data.begin(), data.end(), value) != data.end()) return;
    add(LuaLiteral(value) + mark, Text(), value);
  };
  offer(defaultValue, defaultMark);
  offer(current, "（当前值，不在选项中）");
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] == defaultValue) row.defaultChoice = static_cast<int>(i);
    if (data[i] == current) row.selected = static_cast<int>(i);
  }
  return data;
}

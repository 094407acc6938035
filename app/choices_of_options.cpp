#include "app/choices_of_options.h"

#include <algorithm>

#include "lua/lua_literal.h"

namespace {

// The dialog's rows and, for each, the option it shows (-1 for a heading above one) and the value
// each of its items stands for.
struct Rows {
  ChoicesDialog dialog;
  std::vector<int> option;
  std::vector<std::vector<LuaData>> data;
};

// Gives the row its items; returns the value each stands for.
std::vector<LuaData> FillItems(ChoiceRow& row, const OptionWithChoices& option) {
  const Text defaultMark = "（默认）";
  std::vector<LuaData> data;
  const auto add = [&](Text label, Text hover, const LuaData& value) {
    row.choices.push_back(std::move(label));
    row.hovers.push_back(std::move(hover));
    data.push_back(value);
  };
  for (const OptionChoice& choice : option.choices) {
    add(choice.label + (choice.data == option.defaultValue ? defaultMark : Text()), choice.hover,
        choice.data);
  }
  const auto offer = [&](const LuaData& value, const Text& mark) {
    if (value.IsNil() || std::find(data.begin(), data.end(), value) != data.end()) return;
    add(LuaLiteral(value) + mark, Text(), value);
  };
  offer(option.defaultValue, defaultMark);
  offer(option.current, "（当前值，不在选项中）");
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] == option.defaultValue) row.defaultChoice = static_cast<int>(i);
    if (data[i] == option.current) row.selected = static_cast<int>(i);
  }
  return data;
}

Rows RowsOf(const OptionsWithChoices& options) {
  Rows rows;
  rows.dialog.pages = options.pages;
  for (size_t i = 0; i < options.options.size(); ++i) {
    const OptionWithChoices& option = options.options[i];
    if (!option.headingAbove.empty()) {
      ChoiceRow heading;
      heading.label = option.headingAbove;
      heading.heading = true;
      heading.page = option.page;
      rows.dialog.rows.push_back(std::move(heading));
      rows.option.push_back(-1);
      rows.data.emplace_back();
    }
    ChoiceRow row;
    row.label = option.label.empty() ? option.name : option.label;
    row.hover = option.hover;
    row.heading = option.heading;
    row.page = option.page;
    std::vector<LuaData> data;
    if (!row.heading) data = FillItems(row, option);
    rows.dialog.rows.push_back(std::move(row));
    rows.option.push_back(static_cast<int>(i));
    rows.data.push_back(std::move(data));
  }
  return rows;
}

}  // namespace

ChoicesDialog ChoicesDialogOf(const OptionsWithChoices& options, Text title) {
  ChoicesDialog dialog = RowsOf(options).dialog;
  dialog.title = std::move(title);
  return dialog;
}

std::vector<std::optional<LuaData>> ValuesSelected(const OptionsWithChoices& options,
                                                   const std::vector<int>& selections) {
  const Rows rows = RowsOf(options);
  std::vector<std::optional<LuaData>> values(options.options.size());
  for (size_t i = 0; i < rows.data.size() && i < selections.size(); ++i) {
    const std::vector<LuaData>& data = rows.data[i];
    const int selected = selections[i];
    if (rows.option[i] < 0 || selected < 0 || selected >= static_cast<int>(data.size())) continue;
    values[static_cast<size_t>(rows.option[i])] = data[static_cast<size_t>(selected)];
  }
  return values;
}

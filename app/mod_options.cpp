#include "app/mod_options.h"

#include "app/main_window_layout.h"
#include "app/mod_list.h"
#include "cluster/mod_option_values.h"
#include "cluster/remembered_options.h"
#include "lua/lua_literal.h"
#include "mods/mod_scan.h"
#include "ui/choices_dialog.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace {

const Text kDefaultMark = "（默认）";
const Text kNotAChoiceMark = "（当前值，不在选项中）";

// The dialog's rows and, for each, the values its items stand for.
struct OptionRows {
  ChoicesDialog dialog;
  std::vector<std::vector<LuaData>> data;
};

OptionRows RowsOf(const ListedMod& mod, const LuaData& values) {
  OptionRows rows;
  rows.dialog.title = mod.name;
  for (const ModOption& option : mod.options) {
    ChoiceRow row;
    row.label = option.label.empty() ? option.name : option.label;
    row.hover = option.hover;
    row.heading = IsHeading(option);
    std::vector<LuaData> data;
    if (!row.heading) {
      for (const ModOptionChoice& choice : option.choices) {
        const bool isDefault = choice.data == option.defaultValue;
        row.choices.push_back(choice.description + (isDefault ? kDefaultMark : Text()));
        row.hovers.push_back(choice.hover);
        data.push_back(choice.data);
      }
      // A default, and a value the owner set, that no choice holds are offered as they are.
      const auto offer = [&](const LuaData& value, const Text& mark) {
        if (value.IsNil() || ChoiceIndex(option, value) >= 0) return;
        for (const LuaData& offered : data) {
          if (offered == value) return;
        }
        row.choices.push_back(LuaLiteral(value) + mark);
        row.hovers.push_back(Text());
        data.push_back(value);
      };
      offer(option.defaultValue, kDefaultMark);
      offer(values.Field(option.name), kNotAChoiceMark);
      for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] == option.defaultValue) row.defaultChoice = static_cast<int>(i);
        if (data[i] == values.Field(option.name)) row.selected = static_cast<int>(i);
      }
    }
    rows.dialog.rows.push_back(std::move(row));
    rows.data.push_back(std::move(data));
  }
  return rows;
}

}  // namespace

ChoicesDialog OptionsDialogOf(const ListedMod& mod, const LuaData& values) {
  return RowsOf(mod, values).dialog;
}

LuaData ValuesChosen(const ListedMod& mod, const LuaData& values,
                     const std::vector<int>& selections) {
  const OptionRows rows = RowsOf(mod, values);
  LuaData chosen = values;
  for (size_t i = 0; i < mod.options.size() && i < selections.size(); ++i) {
    const std::vector<LuaData>& data = rows.data[i];
    const int selected = selections[i];
    if (selected < 0 || selected >= static_cast<int>(data.size())) continue;
    chosen = WithField(std::move(chosen), LuaData::String(mod.options[i].name),
                       data[static_cast<size_t>(selected)]);
  }
  return chosen;
}

LuaData OptionValuesOf(const ProgramState& state, const ListedMod& mod) {
  const auto set = state.modOptions.find(mod.key);
  if (set != state.modOptions.end()) return set->second;
  return RememberedOptionValues(state.rememberedOverrides, mod);
}

void OnModOptions(ProgramState& state) {
  if (!state.modsRead) return;  // the list is still being read
  ListedMod* selected = SelectedMod(state);
  if (selected == nullptr) {
    ShowMessage("请先在列表中选中一个模组，再打开它的设置。", MessageButtons::Ok, Text(), true);
    return;
  }
  // Read when first asked for, and kept for the run.
  if (const std::optional<UnreadableFile> unreadable = ReadModOptions(*selected, state.reader)) {
    ShowMessage("无法读取“" + selected->name + "”的设置：" + UnreadableCauseText(*unreadable),
                MessageButtons::Ok, Text(), true);
    return;
  }
  const ListedMod& mod = *selected;
  if (mod.options.empty()) {
    ShowMessage("“" + mod.name + "”没有可以设置的选项。", MessageButtons::Ok, Text(), true);
    return;
  }
  const LuaData values = OptionValuesOf(state, mod);
  const std::optional<std::vector<int>> selections =
      ShowChoicesDialog(OptionsDialogOf(mod, values));
  if (selections) state.modOptions[mod.key] = ValuesChosen(mod, values, *selections);
}

#include "app/mod_options.h"

#include "app/choice_items.h"
#include "app/main_window_layout.h"
#include "app/mod_list.h"
#include "app/window_jobs.h"
#include "cluster/mod_option_values.h"
#include "cluster/remembered_options.h"
#include "mods/mod_scan.h"
#include "ui/choices_dialog.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace {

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
      std::vector<ValueChoice> choices;
      for (const ModOptionChoice& choice : option.choices) {
        choices.push_back({choice.description, choice.hover, choice.data});
      }
      data = FillChoiceRow(row, choices, option.defaultValue, values.Field(option.name));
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
  const auto set = state.form.modOptions.find(mod.key);
  if (set != state.form.modOptions.end()) return set->second;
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
  const std::optional<ModOptionsRead> read = ReadModOptionsBesideWindow(state, *selected);
  if (!read) return;
  selected = read->mod;
  if (const std::optional<UnreadableFile>& unreadable = read->unreadable) {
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
  if (selections) state.form.modOptions[mod.key] = ValuesChosen(mod, values, *selections);
}

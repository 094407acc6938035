#include "app/mod_options.h"

#include "app/choices_of_options.h"
#include "app/main_window_layout.h"
#include "app/mod_list.h"
#include "app/window_jobs.h"
#include "cluster/mod_option_values.h"
#include "cluster/remembered_options.h"
#include "lua/lua_record.h"
#include "mods/mod_option_choices.h"
#include "mods/mod_scan.h"
#include "ui/choices_dialog.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace {

// The values the selections of the dialog stand for, over those it opened with.
LuaData ValuesChosen(const OptionsWithChoices& options, const LuaData& values,
                     const std::vector<int>& selections) {
  const std::vector<std::optional<LuaData>> selected = ValuesSelected(options, selections);
  LuaData chosen = values;
  for (size_t i = 0; i < selected.size(); ++i) {
    if (!selected[i]) continue;
    chosen = WithField(std::move(chosen), LuaData::String(options.options[i].name), *selected[i]);
  }
  return chosen;
}

}  // namespace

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
  const OptionsWithChoices options = ModOptionChoices(mod.options, values);
  const std::optional<std::vector<int>> selections =
      ShowChoicesDialog(ChoicesDialogOf(options, mod.name));
  if (selections) state.form.modOptions[mod.key] = ValuesChosen(options, values, *selections);
}

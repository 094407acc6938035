#include "app/world_settings.h"

#include "app/choices_of_options.h"
#include "app/server_running.h"
#include "app/window_jobs.h"
#include "cluster/mod_option_values.h"
#include "cluster/remembered_cluster.h"
#include "lua/lua_record.h"
#include "ui/dialogs.h"
#include "world/world_option_choices.h"
#include "world/world_options_load.h"

namespace {

// The values over the opening ones, each set value in place of its option's.
LuaData Overlaid(LuaData opening, const LuaData& set) {
  for (const LuaField& entry : set.fields)
    opening = WithField(std::move(opening), entry.key, entry.value);
  return opening;
}

// Adds the shard's page: the server's values for the remembered files and the form's game mode,
// with what was set in this run over them; those it applies without the owner's file marked as
// the defaults. Returns what the server applies without the program's changes.
LuaData AddShardPage(const ProgramState& state, const WorldOptions& options, WorldShard shard,
                     OptionsWithChoices& choices) {
  const bool master = shard == WorldShard::Master;
  const RememberedWorld remembered =
      RememberedWorldValues(master ? state.rememberedMasterWorld : state.rememberedCavesWorld,
                            options, shard, state.form.gameMode);
  const LuaData& set = master ? state.form.masterWorld : state.form.cavesWorld;
  AddPage(choices, master ? "地上" : "洞穴",
          WorldOptionChoices(ShardOptions(options, shard), Overlaid(remembered.opening, set),
                             remembered.defaults));
  return remembered.opening;
}

// The values the selections set on the page's options: those that differ from what the server
// applies without them; nil when none does.
LuaData ShardValuesChosen(const OptionsWithChoices& choices, int page, const LuaData& opening,
                          const std::vector<std::optional<LuaData>>& selected) {
  std::vector<LuaField> chosen;
  for (size_t i = 0; i < selected.size(); ++i) {
    const OptionWithChoices& option = choices.options[i];
    if (option.page != page || !selected[i]) continue;
    const LuaData name = LuaData::String(option.name);
    if (!(*selected[i] == opening.Field(name))) chosen.push_back({name, *selected[i]});
  }
  return chosen.empty() ? LuaData() : LuaData::Table(std::move(chosen));
}

}  // namespace

void OnWorldSettings(ProgramState& state) {
  if (!state.worldOptions) {
    const std::optional<WorldOptionsLoad> read = LoadWorldOptionsBesideWindow(state);
    if (!read) return;
    WorldOptionsLoad load = std::move(*read);
    if (load.read.problem != WorldOptionsProblem::None) {
      ShowMessage(WorldOptionsProblemText(load), MessageButtons::Ok, Text(), true);
      return;
    }
    state.worldOptions = std::move(load.read.options);
  }
  const WorldOptions& options = *state.worldOptions;
  OptionsWithChoices choices;
  const LuaData masterOpening = AddShardPage(state, options, WorldShard::Master, choices);
  const LuaData cavesOpening = AddShardPage(state, options, WorldShard::Caves, choices);
  ChoicesDialog dialog = ChoicesDialogOf(choices, "世界设置");
  dialog.topNotice = ServerRunningNotice(state);
  const std::optional<std::vector<int>> selections = ShowChoicesDialog(dialog);
  if (!selections) return;
  const std::vector<std::optional<LuaData>> selected = ValuesSelected(choices, *selections);
  state.form.masterWorld = ShardValuesChosen(choices, 0, masterOpening, selected);
  state.form.cavesWorld = ShardValuesChosen(choices, 1, cavesOpening, selected);
}

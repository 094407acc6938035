#include "app/world_settings.h"

#include "app/choice_items.h"
#include "app/server_running.h"
#include "app/window_jobs.h"
#include "cluster/mod_option_values.h"
#include "cluster/remembered_cluster.h"
#include "ui/dialogs.h"
#include "world/world_options_load.h"

namespace {

const Text kWorldgenHover = "世界生成选项：只在生成新世界时生效，对已有的世界没有作用。";

struct ShardPage {
  WorldShard shard;
  int page;
};
constexpr ShardPage kShardPages[] = {{WorldShard::Master, 0}, {WorldShard::Caves, 1}};

// The values each row's items stand for: none for a heading.
struct WorldRows {
  ChoicesDialog dialog;
  std::vector<std::vector<LuaData>> data;
};

WorldRows RowsOf(const WorldOptions& options, const ShownWorld& master, const ShownWorld& caves) {
  WorldRows rows;
  rows.dialog.title = "世界设置";
  rows.dialog.pages = {"地上", "洞穴"};
  for (const ShardPage& shardPage : kShardPages) {
    const ShownWorld& shown = shardPage.shard == WorldShard::Master ? master : caves;
    Text group;
    WorldOptionKind kind = WorldOptionKind::Worldgen;
    for (const WorldOption& option : ShardOptions(options, shardPage.shard)) {
      // A heading before each group of each kind; generation options say when they count.
      if (rows.dialog.rows.empty() || rows.dialog.rows.back().page != shardPage.page ||
          option.group != group || option.kind != kind) {
        group = option.group;
        kind = option.kind;
        ChoiceRow heading;
        heading.label = (kind == WorldOptionKind::Worldgen ? "世界生成 · " : "世界设置 · ") +
                        option.groupLabel +
                        (kind == WorldOptionKind::Worldgen ? "（仅对新生成的世界生效）" : "");
        heading.heading = true;
        heading.page = shardPage.page;
        rows.dialog.rows.push_back(std::move(heading));
        rows.data.emplace_back();
      }
      ChoiceRow row;
      row.label = option.label;
      row.page = shardPage.page;
      row.hover = option.kind == WorldOptionKind::Worldgen ? kWorldgenHover : Text();
      std::vector<ValueChoice> choices;
      for (const WorldChoice& choice : option.choices) {
        choices.push_back({choice.label, Text(), choice.data});
      }
      const LuaData& clusterDefault = shown.defaults.Field(option.name);
      std::vector<LuaData> data =
          FillChoiceRow(row, choices, clusterDefault.IsNil() ? option.defaultValue : clusterDefault,
                        shown.values.Field(option.name));
      rows.dialog.rows.push_back(std::move(row));
      rows.data.push_back(std::move(data));
    }
  }
  return rows;
}

// The values over the opening ones, each set value in place of its option's.
LuaData Overlaid(LuaData opening, const LuaData& set) {
  for (const LuaField& entry : set.fields)
    opening = WithField(std::move(opening), entry.key, entry.value);
  return opening;
}

// The world of a shard as the dialog shows it: the server's values for the remembered files and
// the form's game mode, with what was set in this run over them.
ShownWorld ShownOf(const ProgramState& state, const WorldOptions& options, WorldShard shard) {
  const bool master = shard == WorldShard::Master;
  const RememberedWorld remembered =
      RememberedWorldValues(master ? state.rememberedMasterWorld : state.rememberedCavesWorld,
                            options, shard, state.form.gameMode);
  return {Overlaid(remembered.opening, master ? state.form.masterWorld : state.form.cavesWorld),
          remembered.defaults, remembered.opening};
}

}  // namespace

ChoicesDialog WorldDialogOf(const WorldOptions& options, const ShownWorld& master,
                            const ShownWorld& caves) {
  return RowsOf(options, master, caves).dialog;
}

LuaData WorldValuesChosen(const WorldOptions& options, WorldShard shard, const ShownWorld& shown,
                          const std::vector<int>& selections) {
  const ShownWorld none;
  const WorldRows rows =
      shard == WorldShard::Master ? RowsOf(options, shown, none) : RowsOf(options, none, shown);
  const int page = shard == WorldShard::Master ? 0 : 1;
  std::vector<LuaField> chosen;
  const std::vector<WorldOption>& shardOptions = ShardOptions(options, shard);
  size_t option = 0;
  for (size_t i = 0; i < rows.dialog.rows.size() && i < selections.size(); ++i) {
    const ChoiceRow& row = rows.dialog.rows[i];
    if (row.page != page || row.heading) continue;
    const std::vector<LuaData>& data = rows.data[i];
    const int selected = selections[i];
    const LuaData& name = LuaData::String(shardOptions[option].name);
    if (selected >= 0 && selected < static_cast<int>(data.size()) &&
        !(data[static_cast<size_t>(selected)] == shown.opening.Field(name))) {
      chosen.push_back({name, data[static_cast<size_t>(selected)]});
    }
    ++option;
  }
  return chosen.empty() ? LuaData() : LuaData::Table(std::move(chosen));
}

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
  const ShownWorld master = ShownOf(state, options, WorldShard::Master);
  const ShownWorld caves = ShownOf(state, options, WorldShard::Caves);
  ChoicesDialog dialog = WorldDialogOf(options, master, caves);
  dialog.topNotice = ServerRunningNotice(state);
  const std::optional<std::vector<int>> selections = ShowChoicesDialog(dialog);
  if (!selections) return;
  state.form.masterWorld = WorldValuesChosen(options, WorldShard::Master, master, *selections);
  state.form.cavesWorld = WorldValuesChosen(options, WorldShard::Caves, caves, *selections);
}

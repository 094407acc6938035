#include "app/world_settings.h"

#include "app/choice_items.h"
#include "app/server_running.h"
#include "cluster/mod_option_values.h"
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

WorldRows RowsOf(const WorldOptions& options, const LuaData& masterValues,
                 const LuaData& cavesValues) {
  WorldRows rows;
  rows.dialog.title = "世界设置";
  rows.dialog.pages = {"地上", "洞穴"};
  for (const ShardPage& shardPage : kShardPages) {
    const LuaData& values = shardPage.shard == WorldShard::Master ? masterValues : cavesValues;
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
      std::vector<LuaData> data =
          FillChoiceRow(row, choices, option.defaultValue, values.Field(option.name));
      rows.dialog.rows.push_back(std::move(row));
      rows.data.push_back(std::move(data));
    }
  }
  return rows;
}

LuaData OpeningValues(const ProgramState& state, const WorldOptions& options, WorldShard shard) {
  const LuaData& set = shard == WorldShard::Master ? state.masterWorld : state.cavesWorld;
  if (!set.IsNil()) return set;
  const ShardWorldFiles& files =
      shard == WorldShard::Master ? state.rememberedMasterWorld : state.rememberedCavesWorld;
  return OpeningWorldValues(ShardOptions(options, shard), files.worldgenOverride,
                            files.levelDataOverride);
}

}  // namespace

ChoicesDialog WorldDialogOf(const WorldOptions& options, const LuaData& masterValues,
                            const LuaData& cavesValues) {
  return RowsOf(options, masterValues, cavesValues).dialog;
}

LuaData WorldValuesChosen(const WorldOptions& options, WorldShard shard, const LuaData& values,
                          const std::vector<int>& selections) {
  const WorldRows rows = shard == WorldShard::Master ? RowsOf(options, values, LuaData())
                                                     : RowsOf(options, LuaData(), values);
  const int page = shard == WorldShard::Master ? 0 : 1;
  LuaData chosen = values.kind == LuaData::Kind::Table ? values : LuaData::Table({});
  const std::vector<WorldOption>& shardOptions = ShardOptions(options, shard);
  size_t option = 0;
  for (size_t i = 0; i < rows.dialog.rows.size() && i < selections.size(); ++i) {
    const ChoiceRow& row = rows.dialog.rows[i];
    if (row.page != page || row.heading) continue;
    const std::vector<LuaData>& data = rows.data[i];
    const int selected = selections[i];
    if (selected >= 0 && selected < static_cast<int>(data.size())) {
      chosen = WithField(std::move(chosen), LuaData::String(shardOptions[option].name),
                         data[static_cast<size_t>(selected)]);
    }
    ++option;
  }
  return chosen;
}

void OnWorldSettings(ProgramState& state) {
  if (!state.worldOptions) {
    WorldOptionsLoad load = LoadWorldOptions(state.folders.serverRoot, state.folders.clientRoot,
                                             state.reader, state.programFolders.runFolder);
    if (load.read.problem != WorldOptionsProblem::None) {
      ShowMessage(WorldOptionsProblemText(load), MessageButtons::Ok, Text(), true);
      return;
    }
    state.worldOptions = std::move(load.read.options);
  }
  const WorldOptions& options = *state.worldOptions;
  const LuaData master = OpeningValues(state, options, WorldShard::Master);
  const LuaData caves = OpeningValues(state, options, WorldShard::Caves);
  ChoicesDialog dialog = WorldDialogOf(options, master, caves);
  dialog.topNotice = ServerRunningNotice(state);
  const std::optional<std::vector<int>> selections = ShowChoicesDialog(dialog);
  if (!selections) return;
  state.masterWorld = WorldValuesChosen(options, WorldShard::Master, master, *selections);
  state.cavesWorld = WorldValuesChosen(options, WorldShard::Caves, caves, *selections);
}

#include "world/world_options_data.h"

#include <string>
#include <utility>
#include <vector>

#include "lua/lua_record.h"

namespace {

LuaData Int(int value) {
  return LuaData::Number(value);
}

LuaData OptionData(const WorldOption& option) {
  std::vector<LuaData> choices;
  for (const WorldChoice& choice : option.choices) {
    choices.push_back(LuaData::Table({{LuaData::String("data"), choice.data},
                                      {LuaData::String("label"), LuaData::String(choice.label)}}));
  }
  return LuaData::Table({
      {LuaData::String("name"), LuaData::String(option.name)},
      {LuaData::String("label"), LuaData::String(option.label)},
      {LuaData::String("kind"), Int(static_cast<int>(option.kind))},
      {LuaData::String("group"), LuaData::String(option.group)},
      {LuaData::String("groupLabel"), LuaData::String(option.groupLabel)},
      {LuaData::String("order"), Int(option.order)},
      {LuaData::String("default"), option.defaultValue},
      {LuaData::String("choices"), LuaList(std::move(choices))},
  });
}

LuaData ShardData(const std::vector<WorldOption>& options) {
  std::vector<LuaData> items;
  for (const WorldOption& option : options) items.push_back(OptionData(option));
  return LuaList(std::move(items));
}

LuaData PresetsData(const std::vector<WorldPreset>& presets) {
  std::vector<LuaData> items;
  for (const WorldPreset& preset : presets) {
    items.push_back(LuaData::Table({{LuaData::String("id"), LuaData::String(preset.id)},
                                    {LuaData::String("overrides"), preset.overrides}}));
  }
  return LuaList(std::move(items));
}

std::optional<WorldOption> OptionOf(const LuaData& data) {
  LuaRecord fields(data);
  WorldOption option;
  option.name = fields.String("name");
  option.label = fields.String("label");
  option.kind = static_cast<WorldOptionKind>(
      fields.Number("kind", static_cast<int>(WorldOptionKind::Settings)));
  option.group = fields.String("group");
  option.groupLabel = fields.String("groupLabel");
  option.order = fields.Number("order", 1 << 20);
  option.defaultValue = data.Field("default");
  for (const LuaData* choice : data.Field("choices").Sequence()) {
    LuaRecord choiceFields(*choice);
    WorldChoice read{choice->Field("data"), choiceFields.String("label")};
    if (!choiceFields.Ok()) return std::nullopt;
    option.choices.push_back(std::move(read));
  }
  if (!fields.Ok()) return std::nullopt;
  return option;
}

bool ShardOf(const LuaData& data, std::vector<WorldOption>& options) {
  if (data.kind != LuaData::Kind::Table) return false;
  for (const LuaData* item : data.Sequence()) {
    std::optional<WorldOption> option = OptionOf(*item);
    if (!option) return false;
    options.push_back(std::move(*option));
  }
  return true;
}

bool PresetsOf(const LuaData& data, std::vector<WorldPreset>& presets) {
  if (data.kind != LuaData::Kind::Table) return false;
  for (const LuaData* item : data.Sequence()) {
    LuaRecord fields(*item);
    WorldPreset preset{fields.String("id"), item->Field("overrides")};
    if (!fields.Ok() || preset.overrides.kind != LuaData::Kind::Table) return false;
    presets.push_back(std::move(preset));
  }
  return true;
}

}  // namespace

LuaData WorldOptionsReadData(const WorldOptionsRead& read) {
  return LuaData::Table({
      {LuaData::String("problem"), Int(static_cast<int>(read.problem))},
      {LuaData::String("zipFault"), Int(static_cast<int>(read.zipFault))},
      {LuaData::String("member"), LuaData::String(read.member)},
      {LuaData::String("limit"), Int(static_cast<int>(read.limit))},
      {LuaData::String("message"), LuaData::String(read.message)},
      {LuaData::String("master"), ShardData(read.options.master)},
      {LuaData::String("caves"), ShardData(read.options.caves)},
      {LuaData::String("presets"),
       LuaData::Table({{LuaData::String("worldgen"), PresetsData(read.options.presets.worldgen)},
                       {LuaData::String("settings"), PresetsData(read.options.presets.settings)}})},
  });
}

std::optional<WorldOptionsRead> WorldOptionsReadOf(const LuaData& data) {
  LuaRecord fields(data);
  WorldOptionsRead read;
  read.problem = static_cast<WorldOptionsProblem>(
      fields.Number("problem", static_cast<int>(WorldOptionsProblem::TimedOut)));
  read.zipFault =
      static_cast<ZipFault>(fields.Number("zipFault", static_cast<int>(ZipFault::TooLarge)));
  read.member = fields.String("member");
  read.limit =
      static_cast<SandboxLimit>(fields.Number("limit", static_cast<int>(SandboxLimit::Time)));
  read.message = fields.String("message");
  if (!fields.Ok() || !ShardOf(data.Field("master"), read.options.master) ||
      !ShardOf(data.Field("caves"), read.options.caves) ||
      !PresetsOf(data.Field("presets").Field("worldgen"), read.options.presets.worldgen) ||
      !PresetsOf(data.Field("presets").Field("settings"), read.options.presets.settings)) {
    return std::nullopt;
  }
  return read;
}

#include "world/world_option_choices.h"

namespace {

const Text kWorldgenHover = "世界生成选项：只在生成新世界时生效，对已有的世界没有作用。";

}  // namespace

OptionsWithChoices WorldOptionChoices(const std::vector<WorldOption>& options,
                                      const LuaData& current, const LuaData& defaults) {
  OptionsWithChoices result;
  const WorldOption* previous = nullptr;
  for (const WorldOption& option : options) {
    const bool worldgen = option.kind == WorldOptionKind::Worldgen;
    OptionWithChoices shown;
    shown.name = option.name;
    shown.label = option.label;
    shown.hover = worldgen ? kWorldgenHover : Text();
    shown.facets = {worldgen ? "worldgen" : "settings", option.group};
    for (const WorldChoice& choice : option.choices) {
      shown.choices.push_back({choice.data, choice.label, Text()});
    }
    shown.defaultValue = defaults.Field(option.name);
    shown.current = current.Field(option.name);
    if (previous == nullptr || previous->group != option.group || previous->kind != option.kind) {
      shown.headingAbove = (worldgen ? "世界生成 · " : "世界设置 · ") + option.groupLabel +
                           (worldgen ? "（仅对新生成的世界生效）" : "");
    }
    result.options.push_back(std::move(shown));
    previous = &option;
  }
  return result;
}

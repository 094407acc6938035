#include "mods/mod_option_choices.h"

OptionsWithChoices ModOptionChoices(const std::vector<ModOption>& options, const LuaData& values) {
  OptionsWithChoices result;
  for (const ModOption& option : options) {
    OptionWithChoices shown;
    shown.name = option.name;
    shown.label = option.label;
    shown.hover = option.hover;
    for (const ModOptionChoice& choice : option.choices) {
      shown.choices.push_back({choice.data, choice.description, choice.hover});
    }
    shown.defaultValue = option.defaultValue;
    shown.current = values.Field(option.name);
    shown.heading = option.choices.size() == 1;
    result.options.push_back(std::move(shown));
  }
  return result;
}

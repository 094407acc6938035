#include "lua/options_with_choices.h"

void AddPage(OptionsWithChoices& to, Text name, OptionsWithChoices page) {
  const int number = static_cast<int>(to.pages.size());
  to.pages.push_back(std::move(name));
  for (OptionWithChoices& option : page.options) {
    option.page = number;
    to.options.push_back(std::move(option));
  }
}

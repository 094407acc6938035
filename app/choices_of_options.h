// Options with choices (a mod's options, the world's settings) shown in the dialog of choices, and
// the dialog's selections read back as their values.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"
#include "lua/options_with_choices.h"
#include "ui/choices_dialog.h"

// A row for each option, its heading's row above it where it has one, on the option's page: the
// option's choices with the default's marked "（默认）", then its default and its current value as
// they are where no choice holds them, marked as such; the current value selected, 恢复默认 giving
// the default.
ChoicesDialog ChoicesDialogOf(const OptionsWithChoices& options, Text title);
// For each option, in order, the value its row's selection stands for; none for a heading or a row
// without a selection.
std::vector<std::optional<LuaData>> ValuesSelected(const OptionsWithChoices& options,
                                                   const std::vector<int>& selections);

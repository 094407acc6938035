// The options of the mod selected in the list: shown in a dialog of choices, kept with the form
// for the generation.
#pragma once

#include <vector>

#include "app/program_state.h"
#include "lua/lua_data.h"
#include "mods/listed_mod.h"
#include "ui/choices_dialog.h"

// The dialog of the mod's options with their values (a table of option name and value).
ChoicesDialog OptionsDialogOf(const ListedMod& mod, const LuaData& values);
// The values the selections of the dialog stand for.
LuaData ValuesChosen(const ListedMod& mod, const LuaData& values,
                     const std::vector<int>& selections);
// The values the dialog opens with: those set in this run, else the remembered cluster's, else
// the defaults.
LuaData OptionValuesOf(const ProgramState& state, const ListedMod& mod);
// The handler of the options button and of an activated list row.
void OnModOptions(ProgramState& state);

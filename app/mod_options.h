// The options of the mod selected in the list: shown in a dialog of choices, kept with the form
// for the generation.
#pragma once

#include "app/program_state.h"
#include "lua/lua_data.h"
#include "mods/listed_mod.h"

// The values the dialog opens with: those set in this run, else the remembered cluster's, else
// the defaults.
LuaData OptionValuesOf(const ProgramState& state, const ListedMod& mod);
// The handler of the options button and of an activated list row.
void OnModOptions(ProgramState& state);

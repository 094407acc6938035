// Mods' options on the command line: the rows as the commands name them, and the values each
// --option sets, checked against the mod list.
#pragma once

#include <vector>

#include "cli/options.h"
#include "cluster/cluster_form.h"
#include "lua/lua_data.h"
#include "mods/listed_mod.h"

// The mod of the row as the mods command numbers it; null when there is none.
const ListedMod* RowNumbered(const std::vector<ListedMod>& rows, int number);
Text NoRowError(int number);
// "mod row 2 (Second Mod)", as messages name a mod.
Text ModRowShown(int number, const ListedMod& mod);

// Sets the form's option values (modOptions) of each mod given a setting: its values as the
// remembered modoverrides.lua entries give them (nil overrides: the defaults), with each setting
// on top. The first setting that names no row, option or value, or a mod that is not ticked,
// gives the error, naming what it may be; empty when all are set.
Text SetModOptions(const std::vector<OptionSetting>& settings, const std::vector<ListedMod>& rows,
                   const LuaData& overrides, ClusterForm& form);

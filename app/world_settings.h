// The world's options of both shards, read from the game's scripts: shown in a dialog of choices
// with a page for each shard, kept with the form for the generation.
#pragma once

#include <vector>

#include "app/program_state.h"
#include "lua/lua_data.h"
#include "ui/choices_dialog.h"
#include "world/world_option.h"

// The dialog of both shards' options with their values (tables of option name and value).
ChoicesDialog WorldDialogOf(const WorldOptions& options, const LuaData& masterValues,
                            const LuaData& cavesValues);
// The values the selections of the dialog stand for, for the shard.
LuaData WorldValuesChosen(const WorldOptions& options, WorldShard shard, const LuaData& values,
                          const std::vector<int>& selections);
// The handler of the world button.
void OnWorldSettings(ProgramState& state);

// The world's options of both shards, read from the game's scripts: shown in a dialog of choices
// with a page for each shard, kept with the form for the generation.
#pragma once

#include <vector>

#include "app/program_state.h"
#include "lua/lua_data.h"
#include "ui/choices_dialog.h"
#include "world/world_option.h"

// A shard's page of the dialog (tables of option name and value): the values shown, those marked
// as the default, and those the server applies without the program's changes.
struct ShownWorld {
  LuaData values;
  LuaData defaults;
  LuaData opening;
};

// The dialog of both shards' options.
ChoicesDialog WorldDialogOf(const WorldOptions& options, const ShownWorld& master,
                            const ShownWorld& caves);
// The values the selections of the dialog set for the shard: those that differ from what the
// server applies without them; nil when none does.
LuaData WorldValuesChosen(const WorldOptions& options, WorldShard shard, const ShownWorld& shown,
                          const std::vector<int>& selections);
// The handler of the world button.
void OnWorldSettings(ProgramState& state);

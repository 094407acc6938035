// The world's options of both shards, read from the game's scripts: shown in a dialog of choices
// with a page for each shard, kept with the form for the generation.
#pragma once

#include "app/program_state.h"

// The handler of the world button.
void OnWorldSettings(ProgramState& state);

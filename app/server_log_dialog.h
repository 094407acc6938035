// The log dialog: what the server's logs say of its last run, a page for each shard.
#pragma once

#include <vector>

#include "app/program_state.h"
#include "app/server_logs.h"
#include "ui/log_dialog.h"

// The dialog of the logs read with their excerpts.
LogDialog LogDialogOf(const std::vector<ShardLogRead>& logs);
// Reads the logs beside the window at the start, and marks the mods they blame.
void ReadLastRun(ProgramState& state);
// The handler of the log button: reads the logs again beside the window, marks the mods they
// blame, and shows the dialog.
void OnServerLogButton(ProgramState& state);

// The marks in the mod list of the mods the server's last run blamed: one that failed or was not
// loaded, or a suspect of a failure, with what its log said as the row's hover text.
#pragma once

#include <vector>

#include "app/program_state.h"
#include "app/server_logs.h"

// The marks of the mods the logs' findings blame, in the order they are first blamed.
std::vector<ModMark> ModMarksOf(const std::vector<ShardLogRead>& logs);
// Shows the state's marks on the rows of the list, and takes them off the other rows; each row's
// hover text also says why the game will not run its mod, and what it needs that is missing.
void ShowModMarks(const ProgramState& state);

// The window program's run: its own folders, the main window, the start-up questions and the mod
// scan, then the message loop.
#pragma once

#include "app/program_state.h"
#include "lua/lua_job_client.h"
#include "platform/program_folders.h"

// Runs the program with its folders found from the executable's path; the mod scan reads mods'
// files with the reading process the command starts. Returns the exit code, 0.
int ProgramMain(const ReaderCommand& reader);
// The same, with the program's folders given, and the run's state held by the caller. The state
// is released (emptied) when the run ends, however it ends.
int RunProgramIn(const platform::ProgramFolders& folders, const ReaderCommand& reader,
                 ProgramState& state);

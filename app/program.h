// The program's entry, its exit routines and the end of the run.
#pragma once

#include "app/program_state.h"
#include "core/text.h"
#include "platform/program_folders.h"

using ExitRoutine = void (*)();

// Starts the program: its own folders, exit routines, the main window, the start-up questions and
// the mod scan, then the message loop. Returns the exit code, 0.
int ProgramMain();
// The same, with the program's folders given instead of found from the executable's path, and
// the run's state held by the caller. The state is released (emptied) when the run ends, however
// it ends.
int RunProgramIn(const platform::ProgramFolders& folders, ProgramState& state);
// Adds a routine that runs once when the program ends, however it ends; a second registration of
// the same routine does nothing.
void RegisterExitRoutine(ExitRoutine routine);
// Runs the registered routines in registration order and empties the list.
void RunExitRoutines();
// Runs the exit routines, destroys the windows and ends the process with the code.
[[noreturn]] void ExitProgram(int code);

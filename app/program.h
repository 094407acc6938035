// The program's entry, its run directory, its exit routines and the end of the run.
#pragma once

#include "core/text.h"
#include "platform/program_folders.h"

using ExitRoutine = void (*)();

// Starts the program: its own folders, exit routines, the main window, the start-up questions and
// the mod scan, then the message loop. Returns the exit code, 0.
int ProgramMain();
// The same, with the program's folders given instead of found from the executable's path.
int RunProgramIn(const platform::ProgramFolders& folders);
// Where the program keeps its settings file and its run folder, for the whole run.
const platform::ProgramFolders& OwnFolders();
// The run folder, without a trailing backslash: the current folder of the run, which receives
// MyDediServer.
Text RunDirectory();
// Releases the run-wide texts.
void ExitCleanup();
// Adds a routine that runs once when the program ends, however it ends; a second registration of
// the same routine does nothing.
void RegisterExitRoutine(ExitRoutine routine);
// Runs the registered routines in registration order and empties the list.
void RunExitRoutines();
// Runs the exit routines, destroys the windows and ends the process with the code.
[[noreturn]] void ExitProgram(int code);

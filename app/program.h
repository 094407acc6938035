// The program's entry, its run directory, its exit routines and the end of the run.
#pragma once

#include "core/text.h"

using ExitRoutine = void (*)();

// Starts the program: run directory, exit routines, the main window, the start-up questions and
// the mod scan, then the message loop. Returns the exit code, 0.
int ProgramMain();
// The same, with the run directory given instead of taken from the executable's path.
int RunProgramIn(const Text& runDirectory);
// The folder of the executable (or the one given to RunProgramIn), without a trailing backslash.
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

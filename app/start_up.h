// What happens between the main window's creation and its showing: the game's folders settled,
// the mod list filled, and the form opened with the cluster the owner runs.
#pragma once

#include "app/program_state.h"
#include "core/text.h"
#include "platform/file_fault.h"

// Whether the program goes on to show its window, or ends before it does.
enum class StartUp { GoOn, End };

// What the window says when the program's own folder cannot be written: which folder, why, and
// what to do.
Text RunFolderNotWritableMessage(const FileFailure& failure);
// Settles both folders (asking for a missing one and saving the answer; a cancelled picker ends
// the program), and opens the form with the cluster the owner runs. A settings
// file that cannot be understood is reported and left as it is, and the program ends; so does a
// program folder that cannot be written, before any folder is asked for.
StartUp StartUpProgram(ProgramState& state);

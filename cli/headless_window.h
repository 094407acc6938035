// The main window held in memory: the same run directory, folder settings, controls, handlers and
// mod scan as the window program, without a prompt.
#pragma once

#include "cli/options.h"
#include "core/text.h"

// Settles the folders (given ones made absolute against the working folder, the others read from
// tamberlode.ini; nothing is saved), builds the window with its handlers and fills the mod list.
// Returns the error text, or empty when the window is ready; on an error nothing has been built.
Text OpenHeadlessWindow(const CliOptions& options, bool needsServer);
// Takes the window down and runs the exit routines.
void CloseHeadlessWindow();

// tamberlode-cli double-clicked in Explorer (or in an opened zip): Windows makes a console for it
// alone, which closes the moment it ends. Told with no arguments in such a console, it says what
// it is in Chinese and waits for a key, instead of flashing its English help.
#pragma once

#include <cstddef>

#include "core/text.h"

// Whether a program with this many arguments, sharing its console with this many processes
// (itself included; 0 with no console), was started by a double click.
bool StartedByDoubleClick(size_t argumentCount, unsigned consoleProcesses);
// What it then says, ending with a line break.
Text DoubleClickNote();

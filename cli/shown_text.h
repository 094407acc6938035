// How the command line shows a text read from a mod or the game's scripts.
#pragma once

#include "core/text.h"

// The text on one line (control characters as spaces), so the output's tabs and lines stay its
// own.
Text OnOneLine(Text text);
// The text in single quotes, as a name or value the user gave is quoted in messages.
Text InQuotes(const Text& text);

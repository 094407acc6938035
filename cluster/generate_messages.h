// What the user is told after a generation, one text per message box, in order. The window shows
// them; the command line prints them.
#pragma once

#include <vector>

#include "cluster/generate.h"

std::vector<Text> GenerateMessages(const GenerateReport& report);
// Which file of the owner's cluster cannot be read, why, and what to do.
Text UnreadableFileMessage(const UnreadableFile& file);
// The reason a file or folder failed, in the user's words, with what to do about it.
Text FaultText(FileFault fault);
// One line on how far the mod copies are: the mod, the files and the megabytes done of all.
Text GenerateProgressText(const GenerateProgress& progress);

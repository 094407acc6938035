// What the user is told after a generation, one text per message box, in order. The window shows
// them; the command line prints them.
#pragma once

#include <vector>

#include "cluster/generate.h"

std::vector<Text> GenerateMessages(const GenerateReport& report);

// A line of a server's log as the program's text: the server writes UTF-8, and what in a log is
// no UTF-8 (a cut line, another program's bytes) is replaced, so nothing of it is taken for
// something else.
#pragma once

#include <string_view>

#include "core/text.h"

Text LogLineText(std::string_view line);

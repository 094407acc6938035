// The line breaks of a piece of a log, counted: most lines of a large log are only counted, and
// counting them 16 bytes at a time costs far less than finding each.
#pragma once

#include <string_view>

size_t CountLineBreaks(std::string_view text);

// A part of a .po file of the game's (scripts/languages/chinese_s.po): its header and the entries
// whose msgctxt starts with one of the prefixes. The game's translator reads that part exactly as
// it reads those entries in the whole file, in a fraction of the time (the whole file is some 16
// million characters).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Entries are the blocks between blank lines, each kept byte for byte; the header is the first.
std::string PickPoEntries(std::string_view po, const std::vector<std::string_view>& prefixes);

// The part of a shard's log the window shows of its last run: a log can hold 100 MB, so only its
// last lines, each cut to a length a text control takes without trouble.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text.h"

struct LogExcerpt {
  std::vector<Text> lines;     // as the program's text (see LogLineText), without line ends
  std::int64_t firstLine = 0;  // the 1-based line in the file of the first of them
  bool cut = false;            // lines of the run come before them
};

// The lines from the run's first line (1-based; 0 is the file's start) to the end, the last
// maxLines of them, each longer than maxLineBytes cut there and ended by "…". The file is read a
// piece at a time, as far as it reached when it was opened; a file that is not there gives none.
LogExcerpt ReadLogExcerpt(const Text& path, std::int64_t runFirstLine, std::size_t maxLines,
                          std::size_t maxLineBytes);

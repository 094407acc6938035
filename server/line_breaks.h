// The line breaks of a piece of a log, in order. A server's lines are short, so looking for each
// break on its own (a call per line) costs more than the line: the breaks of 64 bytes are found at
// once, as a mask, and handed out one by one.
#pragma once

#include <cstdint>
#include <string_view>

class LineBreaks {
 public:
  explicit LineBreaks(std::string_view text) : text_(text) {}
  // Where the next '\n' is; the text's size when there is none left.
  size_t Next();

 private:
  std::string_view text_;
  size_t block_ = 0;        // where the block of mask_ begins
  std::uint64_t mask_ = 0;  // its breaks not handed out yet, a bit each
  bool started_ = false;
};

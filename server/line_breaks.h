// The line breaks of a piece of a log, in order. A server's lines are short, so looking for each
// break on its own (a call per line) costs more than the line: the breaks of 64 bytes are found at
// once, as a mask, and handed out one by one.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

class LineBreaks {
 public:
  explicit LineBreaks(std::string_view text) : text_(text) {}
  // Where the next '\n' is; the text's size when there is none left.
  size_t Next() {
    while (mask_ == 0) {
      if (!NextBlock()) return text_.size();
    }
    const size_t at = block_ + static_cast<size_t>(std::countr_zero(mask_));
    mask_ &= mask_ - 1;
    return at;
  }

 private:
  bool NextBlock();

  std::string_view text_;
  size_t block_ = 0;        // where the block of mask_ begins
  std::uint64_t mask_ = 0;  // its breaks not handed out yet, a bit each
  bool started_ = false;
};

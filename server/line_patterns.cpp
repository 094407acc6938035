#include "server/line_patterns.h"

#include <algorithm>
#include <utility>

namespace {

unsigned PairEndingAt(std::string_view text, size_t at) {
  return static_cast<unsigned>(static_cast<unsigned char>(text[at - 1])) << 8 |
         static_cast<unsigned char>(text[at]);
}

}  // namespace

LinePatterns::LinePatterns(std::vector<std::string_view> patterns)
    : patterns_(std::move(patterns)) {
  shortest_ = patterns_.empty() ? 2 : patterns_[0].size();
  for (std::string_view pattern : patterns_) shortest_ = std::min(shortest_, pattern.size());
  const size_t most = std::min<size_t>(shortest_ - 1, 255);
  shift_.fill(static_cast<std::uint8_t>(most));
  for (size_t i = 0; i < patterns_.size(); ++i) {
    const std::string_view prefix = patterns_[i].substr(0, shortest_);
    for (size_t end = 1; end < shortest_; ++end) {
      const unsigned pair = PairEndingAt(prefix, end);
      const size_t shift = shortest_ - 1 - end;
      if (shift < shift_[pair]) shift_[pair] = static_cast<std::uint8_t>(shift);
    }
    const unsigned last = PairEndingAt(prefix, shortest_ - 1);
    if (endingIndex_[last] == 0) {
      ending_.emplace_back();
      endingIndex_[last] = static_cast<std::uint16_t>(ending_.size());
    }
    ending_[endingIndex_[last] - 1].push_back(static_cast<std::uint8_t>(i));
  }
}

LinePatterns::Found LinePatterns::Find(std::string_view line) const {
  if (line.size() < shortest_) return {};
  size_t end = shortest_ - 1;  // the window's last byte
  while (end < line.size()) {
    const unsigned pair = PairEndingAt(line, end);
    const std::uint8_t shift = shift_[pair];
    if (shift > 0) {
      end += shift;
      continue;
    }
    // Windows are tried from the left, so the first match begins first.
    const size_t at = end + 1 - shortest_;
    const std::string_view rest = line.substr(at);
    if (endingIndex_[pair] != 0) {
      for (std::uint8_t i : ending_[endingIndex_[pair] - 1]) {
        if (rest.substr(0, patterns_[i].size()) == patterns_[i]) return {i, at};
      }
    }
    ++end;
  }
  return {};
}

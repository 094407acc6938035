// Many fixed texts looked for in each line of a large log at once, so a line that holds none costs
// little more than being read: the window as long as the shortest text moves along the line by as
// much as the pair of bytes at its end allows (the Wu-Manber way), and only where a text may end
// there are the texts that could compared.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class LinePatterns {
 public:
  // Each pattern has two bytes at least.
  explicit LinePatterns(std::vector<std::string_view> patterns);
  struct Found {
    int pattern = -1;  // its index among the patterns; -1 when the line holds none
    size_t at = 0;     // where it begins
  };
  // The pattern that begins first in the line (the first given of those beginning there).
  Found Find(std::string_view line) const;

 private:
  std::vector<std::string_view> patterns_;
  size_t shortest_ = 0;
  // How far the window may move when a pair of bytes ends it; 0 where a pattern's prefix may end.
  std::array<std::uint8_t, 65536> shift_{};
  // For each pair that ends a pattern's prefix, the patterns it ends, by index.
  std::vector<std::vector<std::uint8_t>> ending_;
  std::array<std::uint16_t, 65536> endingIndex_{};  // 0: none, else 1 + its place in ending_
};

// Many fixed texts looked for in a large log at once, so that bytes holding none of them cost
// little more than being read. A text of m bytes holds m - q + 1 grams of q bytes; looking at the
// gram at every (m - q + 1)th place of the log meets one of them wherever the text is, and a table
// of bits says at once whether a gram may belong to a text. Long texts use grams of 8 bytes (far
// apart, hardly ever a false alarm), short ones grams of 4.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class LinePatterns {
 public:
  // Each pattern has 4 bytes at least and at most 255; there are 256 patterns at most.
  explicit LinePatterns(std::vector<std::string_view> patterns);
  // The patterns found in a text one after another, for a text too large to look at more than once.
  class Scan {
   public:
    Scan(const LinePatterns& patterns, std::string_view text);
    // Where a pattern lying wholly at or after from begins, npos when none does: not always the
    // one beginning first, but no such pattern ends before it begins.
    size_t From(size_t from);

   private:
    const LinePatterns& patterns_;
    std::string_view text_;
    // Each sieve's last answer, good while it is at or after from.
    std::array<size_t, 2> found_{};
    bool started_ = false;
  };

 private:
  // The grams of q bytes of some patterns, looked at every stride bytes.
  struct Sieve {
    size_t q = 0;
    size_t stride = 0;
    std::vector<std::uint64_t> bits;  // by a gram's hash: may a pattern hold it
    struct Gram {
      std::uint32_t hash;
      std::uint8_t pattern;
      std::uint8_t offset;  // where in the pattern it lies
      bool operator<(const Gram& other) const { return hash < other.hash; }
    };
    std::vector<Gram> grams;  // sorted by hash
    size_t First(const std::vector<std::string_view>& patterns, std::string_view text,
                 size_t from) const;
  };
  void Add(Sieve& sieve, std::uint8_t pattern);

  std::vector<std::string_view> patterns_;
  Sieve short_;
  Sieve long_;
};

/*
 * Finds many fixed texts in one large text by hashing the grams at evenly spaced places. The
 * constructor divides the patterns by length between two sieves, and Add enters their grams.
 * Sieve::First probes the bit table, and only a set bit leads to the sorted grams and a comparison
 * of the whole pattern. Scan keeps one answer for each sieve and returns the smaller. The patterns
 * are views, so their bytes must outlive the object.
 */
#include "server/line_patterns.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr unsigned kHashBits = 17;  // 16 KB of bits a sieve: they stay in the cache
// Texts this long and longer go in the sieve of 8-byte grams.
constexpr size_t kLong = 19;

std::uint64_t GramAt(const char* bytes, size_t q) {
  if (q == 4) {
    std::uint32_t gram = 0;
    std::memcpy(&gram, bytes, 4);
    return gram;
  }
  std::uint64_t gram = 0;
  std::memcpy(&gram, bytes, 8);
  return gram;
}

std::uint32_t HashOf(std::uint64_t gram) {
  // The top 17 bits of the product give a hash below 131072, so hash >> 6 stays within the 2048
  // words of the table.
  return static_cast<std::uint32_t>((gram * 0x9E3779B97F4A7C15ull) >> (64 - kHashBits));
}

// 1 when the gram's bit is set, else 0: a number, so that four are joined without branches.
std::uint64_t Bit(const std::vector<std::uint64_t>& bits, std::uint32_t hash) {
  return (bits[hash >> 6] >> (hash & 63)) & 1;
}

}  // namespace

LinePatterns::LinePatterns(std::vector<std::string_view> patterns)
    : patterns_(std::move(patterns)) {
  short_.q = 4;
  long_.q = 8;
  for (Sieve* sieve : {&short_, &long_}) sieve->bits.assign((size_t{1} << kHashBits) / 64, 0);
  for (size_t i = 0; i < patterns_.size(); ++i) {
    Add(patterns_[i].size() >= kLong ? long_ : short_, static_cast<std::uint8_t>(i));
  }
  // First looks hashes up with equal_range, so the grams must be sorted once all patterns are in.
  for (Sieve* sieve : {&short_, &long_}) std::sort(sieve->grams.begin(), sieve->grams.end());
}

void LinePatterns::Add(Sieve& sieve, std::uint8_t pattern) {
  const std::string_view text = patterns_[pattern];
  const size_t stride = text.size() - sieve.q + 1;
  // The pattern with the fewest grams sets the step for its whole sieve: 10 bytes hold 7 grams of
  // 4, but a 6-byte pattern beside it brings the stride down to 3. A text shorter than q would
  // wrap around here.
  sieve.stride = sieve.stride == 0 ? stride : std::min(sieve.stride, stride);
  for (size_t offset = 0; offset + sieve.q <= text.size(); ++offset) {
    const std::uint32_t hash = HashOf(GramAt(text.data() + offset, sieve.q));
    sieve.bits[hash >> 6] |= std::uint64_t{1} << (hash & 63);
    sieve.grams.push_back({hash, pattern, static_cast<std::uint8_t>(offset)});
  }
}

size_t LinePatterns::Sieve::First(const std::vector<std::string_view>& patterns,
                                  std::string_view text, size_t from) const {
  if (grams.empty()) return std::string_view::npos;
  const auto hashAt = [&](size_t at) { return HashOf(GramAt(text.data() + at, q)); };
  // Where a pattern holding the gram at the place begins; npos when none does.
  const auto begins = [&](size_t at, std::uint32_t hash) {
    const auto [first, last] = std::equal_range(grams.begin(), grams.end(), Gram{hash, 0, 0});
    for (auto gram = first; gram != last; ++gram) {
      const std::string_view pattern = patterns[gram->pattern];
      // The first test keeps a match from beginning before from, and the subtraction from
      // wrapping. Different grams can share a hash, so the whole pattern is compared; near the end
      // substr comes out shorter and does not match.
      if (at >= from + gram->offset && text.substr(at - gram->offset, pattern.size()) == pattern) {
        return at - gram->offset;
      }
    }
    return std::string_view::npos;
  };
  size_t at = from;
  // Four places at a time, with one branch for all four: almost every place holds nothing.
  for (; at + 3 * stride + q <= text.size(); at += 4 * stride) {
    const std::uint32_t hashes[4] = {hashAt(at), hashAt(at + stride), hashAt(at + 2 * stride),
                                     hashAt(at + 3 * stride)};
    if ((Bit(bits, hashes[0]) | Bit(bits, hashes[1]) | Bit(bits, hashes[2]) |
         Bit(bits, hashes[3])) == 0) {
      continue;
    }
    for (size_t i = 0; i < 4; ++i) {
      if (Bit(bits, hashes[i]) == 0) continue;
      const size_t found = begins(at + i * stride, hashes[i]);
      if (found != std::string_view::npos) return found;
    }
  }
  // The places left when four strides no longer fit. With stride 3 and from 0, a 6-byte pattern at
  // 7 has grams at 7, 8 and 9; the probe at 9 meets the one with offset 2 and returns 7.
  for (; at + q <= text.size(); at += stride) {
    const std::uint32_t hash = hashAt(at);
    const size_t found = Bit(bits, hash) != 0 ? begins(at, hash) : std::string_view::npos;
    if (found != std::string_view::npos) return found;
  }
  return std::string_view::npos;
}

LinePatterns::Scan::Scan(const LinePatterns& patterns, std::string_view text)
    : patterns_(patterns), text_(text) {}

size_t LinePatterns::Scan::From(size_t from) {
  const Sieve* sieves[] = {&patterns_.short_, &patterns_.long_};
  for (size_t i = 0; i < found_.size(); ++i) {
    // A sieve is searched again only when its answer lies before from, so calls must pass a from
    // that never goes down. npos is never below from, so a sieve that has run out is not searched
    // again.
    if (!started_ || found_[i] < from)
      found_[i] = sieves[i]->First(patterns_.patterns_, text_, from);
  }
  started_ = true;
  return std::min(found_[0], found_[1]);
}

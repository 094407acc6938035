#include "server/line_breaks.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t kBlock = 64;

std::uint64_t BreaksOf(const char* bytes, size_t size) {
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  if (size == kBlock) {
    const __m128i newline = _mm_set1_epi8('\n');
    for (size_t i = 0; i < kBlock; i += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      const auto bits =
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, newline)));
      mask |= static_cast<std::uint64_t>(bits) << i;
    }
    return mask;
  }
#endif
  for (size_t i = 0; i < size; ++i) {
    mask |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
  }
  return mask;
}

}  // namespace

bool LineBreaks::NextBlock() {
  if (started_) block_ += kBlock;
  started_ = true;
  if (block_ >= text_.size()) {
    block_ = text_.size();
    return false;
  }
  mask_ = BreaksOf(text_.data() + block_, std::min(kBlock, text_.size() - block_));
  return true;
}

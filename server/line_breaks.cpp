#include "server/line_breaks.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

size_t CountLineBreaks(std::string_view text) {
  size_t count = 0;
  size_t at = 0;
#if defined(__SSE2__)
  // Each byte of the sums counts the breaks in its column, up to 255 rows; then the columns are
  // added up. (No population count: the baseline x86-64 has none.)
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (text.size() - at >= 16) {
    const size_t rows = std::min<size_t>((text.size() - at) / 16, 255);
    __m128i sums = zero;
    for (size_t row = 0; row < rows; ++row, at += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
      sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(chunk, newline));
    }
    const __m128i total = _mm_sad_epu8(sums, zero);
    count += static_cast<size_t>(_mm_cvtsi128_si32(total)) +
             static_cast<size_t>(_mm_extract_epi16(total, 4));
  }
#endif
  return count + static_cast<size_t>(std::count(text.begin() + at, text.end(), '\n'));
}

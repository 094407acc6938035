#include "core/text.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned char ByteAt(const Text& text, size_t offset) {
  return static_cast<unsigned char>(text[offset]);
}

unsigned char FoldAscii(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool BytesMatch(const Text& text, size_t offset, const Text& sought, bool ignoreCase) {
  if (!ignoreCase) return text.compare(offset, sought.size(), sought) == 0;
  for (size_t i = 0; i < sought.size(); ++i) {
    if (FoldAscii(ByteAt(text, offset + i)) != FoldAscii(ByteAt(sought, i))) return false;
  }
  return true;
}

// Finds in the byte region [begin, end) by character stepping from begin; the first or last match.
int SearchRegion(const Text& text, const Text& sought, size_t begin, size_t end, bool ignoreCase,
                 bool last) {
  if (begin >= end) return -1;
  if (sought.empty()) return 1;
  int found = -1;
  size_t p = begin;
  while (p < end) {
    int step = CharacterStep(text, p);
    if (step == 0) break;
    if (end - p >= sought.size() && BytesMatch(text, p, sought, ignoreCase)) {
      found = static_cast<int>(p) + 1;
      if (!last) return found;
    }
    p += static_cast<size_t>(step);
  }
  return found;
}

}  // namespace

int CharacterStep(const Text& text, size_t offset) {
  if (offset >= text.size()) return 0;
  if (ByteAt(text, offset) < 0x80) return 1;
  if (offset + 1 < text.size() && text[offset + 1] != '\0') return 2;
  return 0;
}

Text TextFromCString(const char* bytes) {
  return bytes == nullptr ? Text() : Text(bytes);
}

int TextLength(const Text& text) {
  return static_cast<int>(text.size());
}

Text TextLeft(const Text& text, int n) {
  if (n <= 0) return Text();
  return text.substr(0, std::min(static_cast<size_t>(n), text.size()));
}

int FindText(const Text& text, const Text& sought, std::optional<int> start, bool ignoreCase) {
  // Compared before subtracting, so the lowest int is no overflow.
  const size_t begin = start && *start > 1 ? static_cast<size_t>(*start - 1) : 0;
  return SearchRegion(text, sought, begin, text.size(), ignoreCase, false);
}

int FindTextReverse(const Text& text, const Text& sought, std::optional<int> start,
                    bool ignoreCase) {
  size_t end = text.size();
  if (start) {
    if (*start <= 1) return -1;
    end = std::min(static_cast<size_t>(*start - 1), text.size());
  }
  return SearchRegion(text, sought, 0, end, ignoreCase, true);
}

Text ReplaceSubtext(const Text& text, const Text& sought, const Text& replacement, int start,
                    std::optional<int> count, bool caseSensitive) {
  const size_t s = start > 1 ? static_cast<size_t>(start - 1) : 0;
  if (text.empty() || sought.empty() || s >= text.size() || (count && *count == 0)) return text;
  int left = count.value_or(-1);
  Text result = text.substr(0, s);
  size_t p = s;
  while (left != 0 && text.size() - p >= sought.size()) {
    int step = CharacterStep(text, p);
    if (step == 0) break;
    if (BytesMatch(text, p, sought, !caseSensitive)) {
      result += replacement;
      p += sought.size();
      if (left > 0) --left;
      continue;
    }
    result.append(text, p, static_cast<size_t>(step));
    p += static_cast<size_t>(step);
  }
  result.append(text, p, Text::npos);
  return result;
}

std::int32_t TextToInt(const Text& text) {
  // Full-width forms of code page 936 count as their ASCII letters, digits and signs.
  Text ascii;
  size_t p = 0;
  while (p < text.size()) {
    int step = CharacterStep(text, p);
    if (step == 0) {
      ascii.append(text, p, Text::npos);
      break;
    }
    if (step == 2) {
      unsigned char first = ByteAt(text, p);
      unsigned char second = ByteAt(text, p + 1);
      if (first == 0xA3 && second >= 0xA1 && second <= 0xFE) {
        ascii += static_cast<char>(second - 0x80);
      } else if (first == 0xA1 && second == 0xA1) {
        ascii += ' ';
      } else if (first == 0xA1 && second == 0xAB) {
        ascii += '~';
      } else if (first == 0xA1 && (second == 0xEE || second == 0xEF)) {
        ascii += '*';
      } else {
        ascii.append(text, p, 2);
      }
    } else {
      ascii += text[p];
    }
    p += static_cast<size_t>(step);
  }
  size_t i = 0;
  while (i < ascii.size() && std::strchr(" \t\n\v\f\r", ascii[i]) != nullptr && ascii[i] != '\0') {
    ++i;
  }
  bool negative = false;
  if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-')) {
    negative = ascii[i] == '-';
    ++i;
  }
  std::uint32_t value = 0;
  for (; i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(ascii[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

Text IntToText(std::int32_t value) {
  return std::to_string(value);
}

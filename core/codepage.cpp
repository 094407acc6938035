#include "core/codepage.h"

#include "platform/codepage.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at offset; an invalid one yields U+FFFD and consumes its longest
// valid-looking prefix (at least one byte), as the Windows converter does.
char32_t DecodeUtf8(const std::string& bytes, size_t& offset) {
  auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = at(offset);
  if (lead < 0x80) {
    ++offset;
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++offset;
    return kReplacement;
  }
  ++offset;
  for (int i = 1; i < length; ++i) {
    if (offset >= bytes.size() || at(offset) < low || at(offset) > high) return kReplacement;
    value = (value << 6) | (at(offset) & 0x3Fu);
    ++offset;
    low = 0x80;
    high = 0xBF;
  }
  return value;
}

}  // namespace

bool IsValidUtf8(const std::string& bytes) {
  size_t offset = 0;
  while (offset < bytes.size()) {
    size_t before = offset;
    char32_t c = DecodeUtf8(bytes, offset);
    // A real U+FFFD in the input is three bytes; a replacement for bad input never is.
    if (c == kReplacement && offset - before != 3) return false;
    if (c == kReplacement && bytes.compare(before, 3, "\xEF\xBF\xBD") != 0) return false;
  }
  return true;
}

std::u16string Utf8ToUtf16(const std::string& utf8) {
  std::u16string result;
  result.reserve(utf8.size());
  size_t offset = 0;
  while (offset < utf8.size()) {
    char32_t c = DecodeUtf8(utf8, offset);
    if (c >= 0x10000) {
      c -= 0x10000;
      result += static_cast<char16_t>(0xD800 + (c >> 10));
      result += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      result += static_cast<char16_t>(c);
    }
  }
  return result;
}

std::string Utf16ToUtf8(const std::u16string& utf16) {
  std::string result;
  result.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    if (c < 0x80) {
      result += static_cast<char>(c);
    } else if (c < 0x800) {
      result += static_cast<char>(0xC0 | (c >> 6));
      result += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      result += static_cast<char>(0xE0 | (c >> 12));
      result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      result += static_cast<char>(0xF0 | (c >> 18));
      result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      result += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return result;
}

Text Utf8ToAnsi(const Text& utf8) {
  if (utf8.empty()) return Text();
  // A zero byte cannot come out of text without one; cut there all the same to keep the invariant.
  return TextFromCString(platform::AnsiFromUtf16(Utf8ToUtf16(utf8)).c_str());
}

Bytes AnsiToUtf8Bytes(const Text& text) {
  if (text.empty()) return Bytes();
  return Bytes{Utf16ToUtf8(platform::Utf16FromAnsi(text))};
}

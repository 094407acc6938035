#include "core/codepage.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// The code page's characters, from the build machine's iconv (see cmake/make_cp936_table.cpp):
// lead * 256 + trail for a two-byte character, the byte itself for a single byte from 0x80 up,
// 0 where the code page has none.
constexpr char16_t kCodePage936[65536] = {
#include "core/cp936_table.inc"
};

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

// The way back to code page 936 and the numbering of the BMP characters it lacks.
struct CodePageTables {
  std::array<std::uint16_t, 65536> toAnsi{};  // the code, 0: none
  std::array<std::uint16_t, 65536> fourByteIndex{};
  std::vector<char16_t> fourByteChars;  // index -> character
};

const CodePageTables& Tables() {
  static const std::unique_ptr<CodePageTables> tables = [] {
    auto t = std::make_unique<CodePageTables>();
    for (int code = 0x80; code < 65536; ++code) {
      char16_t c = kCodePage936[code];
      if (c >= 0x80 && t->toAnsi[c] == 0) t->toAnsi[c] = static_cast<std::uint16_t>(code);
    }
    for (char32_t c = 0x80; c < 0x10000; ++c) {
      if ((c >= 0xD800 && c <= 0xDFFF) || t->toAnsi[c] != 0) continue;
      t->fourByteIndex[c] = static_cast<std::uint16_t>(t->fourByteChars.size());
      t->fourByteChars.push_back(static_cast<char16_t>(c));
    }
    return t;
  }();
  return *tables;
}

// The code point that starts at unit i, moving i onto its last unit; a lone surrogate is U+FFFD.
char32_t NextCodePoint(const std::u16string& utf16, size_t& i) {
  char32_t c = utf16[i];
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
      utf16[i + 1] <= 0xDFFF) {
    ++i;
    return 0x10000 + ((c - 0xD800) << 10) + (utf16[i] - 0xDC00);
  }
  return (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c;
}

constexpr std::uint32_t kSupplementaryBase = 189000;  // the linear index of 90 30 81 30

void AppendFourByte(Text& out, std::uint32_t linear) {
  out += static_cast<char>(0x81 + linear / 12600);
  out += static_cast<char>(0x30 + linear / 1260 % 10);
  out += static_cast<char>(0x81 + linear / 10 % 126);
  out += static_cast<char>(0x30 + linear % 10);
}

bool IsDigit(unsigned char b) {
  return b >= 0x30 && b <= 0x39;
}
bool IsLead(unsigned char b) {
  return b >= 0x81 && b <= 0xFE;
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

}  // namespace

std::u16string Utf16FromAnsi(const Text& text) {
  const CodePageTables& t = Tables();
  std::u16string out;
  out.reserve(text.size());
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = at(i);
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
    } else if (IsLead(b) && i + 3 < text.size() && IsDigit(at(i + 1)) && IsLead(at(i + 2)) &&
               IsDigit(at(i + 3))) {
      std::uint32_t linear = (b - 0x81u) * 12600u + (at(i + 1) - 0x30u) * 1260u +
                             (at(i + 2) - 0x81u) * 10u + (at(i + 3) - 0x30u);
      char32_t c = kReplacement;
      if (linear < t.fourByteChars.size()) {
        c = t.fourByteChars[linear];
      } else if (linear >= kSupplementaryBase && linear - kSupplementaryBase < 0x100000) {
        c = 0x10000 + (linear - kSupplementaryBase);
      }
      AppendUtf16(out, c);
      i += 4;
    } else if (IsLead(b) && i + 1 < text.size() && at(i + 1) >= 0x40 && at(i + 1) != 0x7F &&
               at(i + 1) != 0xFF) {
      char16_t c = kCodePage936[b * 256u + at(i + 1)];
      out += c != 0 ? c : static_cast<char16_t>(kReplacement);
      i += 2;
    } else {
      char16_t c = kCodePage936[b];
      out += c != 0 ? c : static_cast<char16_t>(kReplacement);
      ++i;
    }
  }
  return out;
}

Text AnsiFromUtf16(const std::u16string& utf16) {
  const CodePageTables& t = Tables();
  Text out;
  out.reserve(utf16.size() * 2);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = NextCodePoint(utf16, i);
    if (c < 0x80) {
      if (c != 0) out += static_cast<char>(c);
    } else if (c >= 0x10000) {
      AppendFourByte(out, kSupplementaryBase + static_cast<std::uint32_t>(c - 0x10000));
    } else if (std::uint16_t code = t.toAnsi[c]; code != 0) {
      if (code >= 0x100) out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      AppendFourByte(out, t.fourByteIndex[c]);
    }
  }
  return out;
}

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
  while (offset < utf8.size()) AppendUtf16(result, DecodeUtf8(utf8, offset));
  return result;
}

std::string Utf16ToUtf8(const std::u16string& utf16) {
  std::string result;
  result.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = NextCodePoint(utf16, i);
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

namespace {

// ASCII reads the same in every form here (paths and names mostly are).
bool IsAscii(const std::string& bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') return false;
  }
  return true;
}

}  // namespace

Text Utf8ToAnsi(const Text& utf8) {
  if (IsAscii(utf8)) return utf8;
  // A zero byte cannot come out of text without one; cut there all the same to keep the invariant.
  return TextFromCString(AnsiFromUtf16(Utf8ToUtf16(utf8)).c_str());
}

Bytes AnsiToUtf8Bytes(const Text& text) {
  if (IsAscii(text)) return Bytes{text};
  return Bytes{Utf16ToUtf8(Utf16FromAnsi(text))};
}

Text Utf8RunsToAnsi(std::string_view bytes) {
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return Text(bytes);
  if (IsValidUtf8(std::string(bytes))) return Utf8ToAnsi(std::string(bytes));
  Text result;
  size_t runStart = 0;
  size_t i = 0;
  auto flush = [&] {
    if (i > runStart) result += Utf8ToAnsi(std::string(bytes.substr(runStart, i - runStart)));
  };
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (IsValidUtf8(std::string(bytes.substr(i, length)))) {
      i += length;
      continue;
    }
    flush();
    result += bytes[i];
    runStart = ++i;
  }
  flush();
  return result;
}

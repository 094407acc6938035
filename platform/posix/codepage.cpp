// Linux code page converter: glibc iconv with GB18030, which is code page 936 plus four-byte forms.
// Services: Utf16FromAnsi, AnsiFromUtf16.
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

namespace {

// Converts with iconv; an input unit that cannot be converted is replaced and skipped.
std::string Convert(const char* to, const char* from, const std::string& input, size_t unit,
                    const std::string& replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string output;
  std::string buffer(4096, '\0');
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* out = buffer.data();
    size_t outLeft = buffer.size();
    size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
    output.append(buffer.data(), buffer.size() - outLeft);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      output += replacement;
      size_t skip = inLeft < unit ? inLeft : unit;
      in += skip;
      inLeft -= skip;
    }
  }
  iconv_close(cd);
  return output;
}

}  // namespace

std::u16string Utf16FromAnsi(const Text& text) {
  std::string bytes = Convert("UTF-16LE", "GB18030", text, 1, std::string("\xFD\xFF", 2));
  std::u16string result(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < result.size(); ++i) {
    result[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                      (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return result;
}

Text AnsiFromUtf16(const std::u16string& utf16) {
  std::string bytes;
  bytes.reserve(utf16.size() * 2);
  for (char16_t unit : utf16) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  // U+FFFD in GB18030 stands for a lone surrogate.
  return Convert("GB18030", "UTF-16LE", bytes, 2, "\x84\x31\xA4\x37");
}

}  // namespace platform

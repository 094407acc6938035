// Linux code page 936 table from glibc iconv.
// Services: FillCodePage936Table.
#include "platform/codepage.h"

#include <iconv.h>

namespace platform {

namespace {

char16_t ConvertOne(iconv_t cd, const char* bytes, size_t length) {
  char in[2] = {bytes[0], length > 1 ? bytes[1] : '\0'};
  char out[8] = {};
  char* inPointer = in;
  char* outPointer = out;
  size_t inLeft = length;
  size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1)) return 0;
  // Exactly one UTF-16 unit, or the bytes are no single character.
  if (sizeof out - outLeft != 2 || inLeft != 0) return 0;
  return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                               (static_cast<unsigned char>(out[1]) << 8));
}

}  // namespace

void FillCodePage936Table(char16_t* table) {
  for (int i = 0; i < 65536; ++i) table[i] = 0;
  iconv_t cd = iconv_open("UTF-16LE", "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const char single[1] = {static_cast<char>(lead)};
    table[lead] = ConvertOne(cd, single, 1);
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      table[lead * 256 + trail] = ConvertOne(cd, pair, 2);
    }
  }
  iconv_close(cd);
}

}  // namespace platform

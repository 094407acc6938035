// Windows code page 936 table from the system's converter.
// Services: FillCodePage936Table.
#include "platform/codepage.h"

#include <windows.h>

namespace platform {

namespace {

char16_t ConvertOne(const char* bytes, int length) {
  wchar_t out[4] = {};
  int units = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, length, out, 4);
  return units == 1 ? static_cast<char16_t>(out[0]) : 0;
}

}  // namespace

void FillCodePage936Table(char16_t* table) {
  for (int i = 0; i < 65536; ++i) table[i] = 0;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const char single[1] = {static_cast<char>(lead)};
    table[lead] = ConvertOne(single, 1);
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      table[lead * 256 + trail] = ConvertOne(pair, 2);
    }
  }
}

}  // namespace platform

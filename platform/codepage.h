// The operating system's code page 936 table.
#pragma once

#include "core/codepage.h"

namespace platform {

// Fills table[lead * 256 + trail] with the UTF-16 unit of every two-byte character of code page
// 936, and table[byte] for a byte from 0x80 up that is a character on its own; 0 where the code
// page has no character.
void FillCodePage936Table(char16_t* table);

// The conversions live above the platform; these names stay valid for its callers.
using ::AnsiFromUtf16;
using ::Utf16FromAnsi;

}  // namespace platform

// The operating system's code page 936 table.
#pragma once

#include "core/text.h"

namespace platform {

// Fills table[lead * 256 + trail] with the UTF-16 unit of every two-byte character of code page
// 936, and table[byte] for a byte from 0x80 up that is a character on its own; 0 where the code
// page has no character.
void FillCodePage936Table(char16_t* table);

}  // namespace platform

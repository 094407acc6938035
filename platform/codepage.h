// The operating system's code page 936 / GB18030 converter.
#pragma once

#include <string>

#include "core/text.h"

namespace platform {

// Code page 936 text (with GB18030 four-byte forms) to UTF-16; invalid bytes become U+FFFD.
std::u16string Utf16FromAnsi(const Text& text);
// UTF-16 to code page 936 text; a character with no two-byte form gets its four-byte form.
Text AnsiFromUtf16(const std::u16string& utf16);

}  // namespace platform

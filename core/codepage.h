// Conversions between code page 936 text, UTF-16 and UTF-8.
//
// Characters without a form in code page 936 travel as GB18030 four-byte sequences, so nothing is
// lost in a round trip: characters beyond U+FFFF exactly as GB18030 writes them, the others
// numbered in code point order over the characters that code page 936 lacks, which is GB18030's
// rule. Invalid input becomes U+FFFD (or its four-byte form).
#pragma once

#include <string>
#include <string_view>

#include "core/text.h"

std::u16string Utf16FromAnsi(const Text& text);
Text AnsiFromUtf16(const std::u16string& utf16);

Text Utf8ToAnsi(const Text& utf8);
// The same for bytes that may hold runs that are no valid UTF-8 (Lua's escapes can make them):
// those bytes are kept as they are.
Text Utf8RunsToAnsi(std::string_view bytes);
// Only the empty text gives empty bytes.
Bytes AnsiToUtf8Bytes(const Text& text);

std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& utf16);
// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(const std::string& bytes);

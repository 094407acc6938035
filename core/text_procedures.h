// The system's own text procedures: cutting at separators and undoing "%" escapes.
#pragma once

#include <optional>

#include "core/text.h"

// The bytes before the first occurrence of the separator; empty when it does not occur.
Text TextBefore(const Text& text, const Text& separator, int start = 1, bool ignoreCase = false);
// The bytes after the last occurrence of the separator; empty when it does not occur.
Text TextAfterLast(const Text& text, const Text& separator, std::optional<int> start = std::nullopt,
                   bool ignoreCase = false);
// "%" and the two characters after it become one byte; then, with toAnsi, UTF-8 to code page 936.
Text PercentDecode(const Text& text, bool toAnsi);

// Byte text in code page 936 and its operations.
//
// A Text is a std::string that never holds a zero byte. A byte of 0x80 or above starts a two-byte
// character whose second byte may be anything from 0x40 up, "\" included; operations marked "by
// characters" step over such pairs, the others count bytes. Positions are 1-based, a missing
// occurrence is -1, and the empty text is also the absent one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Text = std::string;

// Counted bytes that may hold zero bytes: file contents and UTF-8 output.
struct Bytes {
  std::string data;
  bool operator==(const Bytes&) const = default;
};

// A zero-terminated byte string from the platform as text; null gives the empty text.
Text TextFromCString(const char* bytes);

int TextLength(const Text& text);
Text TextLeft(const Text& text, int n);

// By characters. Without a start position the whole text is searched.
int FindText(const Text& text, const Text& sought, std::optional<int> start = std::nullopt,
             bool ignoreCase = false);
// By characters; the last occurrence that ends before the start position.
int FindTextReverse(const Text& text, const Text& sought, std::optional<int> start = std::nullopt,
                    bool ignoreCase = false);
// By characters; count omitted replaces every occurrence.
Text ReplaceSubtext(const Text& text, const Text& sought, const Text& replacement = Text(),
                    int start = 1, std::optional<int> count = std::nullopt,
                    bool caseSensitive = true);
std::int32_t TextToInt(const Text& text);
Text IntToText(std::int32_t value);

// Length in bytes of the character step that starts at the 0-based offset, or 0 when the walk ends
// there (the end of the text, or a lead byte that is the text's last byte).
int CharacterStep(const Text& text, size_t offset);

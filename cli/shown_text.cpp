#include "cli/shown_text.h"

#include <algorithm>

Text OnOneLine(Text text) {
  std::replace_if(
      text.begin(), text.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
  return text;
}

Text InQuotes(const Text& text) {
  return "'" + text + "'";
}

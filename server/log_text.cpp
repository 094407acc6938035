/*
 * Walks a line from front to back, copying each well-formed UTF-8 sequence and putting U+FFFD for
 * each byte that starts none, then converts the result with Utf8ToAnsi.
 */
#include "server/log_text.h"

#include <string>

#include "core/codepage.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of the bytes; 0 when there is none.
size_t SequenceAt(std::string_view bytes) {
  // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must precede the reads below: a sequence cut off by the line's end counts as none.
  if (bytes.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

Text LogLineText(std::string_view line) {
  std::string utf8;
  utf8.reserve(line.size());
  while (!line.empty()) {
    const size_t length = SequenceAt(line);
    if (length == 0) {
      utf8 += kReplacement;
      // Only one byte goes, so a valid character after a broken sequence survives: E4 B8 41 gives
      // two replacements, then "A".
      line.remove_prefix(1);
    } else {
      utf8.append(line.substr(0, length));
      line.remove_prefix(length);
    }
  }
  return Utf8ToAnsi(utf8);
}

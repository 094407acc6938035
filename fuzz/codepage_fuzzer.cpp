// The code-page conversions on any bytes: UTF-8 out is always valid, valid UTF-8 comes back as it
// went in, and a text's characters survive the way through code page 936.
#include "core/codepage.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as UTF-8.
  const Text ansi = Utf8ToAnsi(bytes);
  FUZZ_CHECK(ansi.find('\0') == Text::npos);
  const Bytes back = AnsiToUtf8Bytes(ansi);
  FUZZ_CHECK(IsValidUtf8(back.data));
  if (IsValidUtf8(bytes) && bytes.find('\0') == std::string::npos) FUZZ_CHECK(back.data == bytes);

  // The bytes as code page 936 text: its characters are a fixed point of the way there and back.
  const Text text = AsText(bytes);
  FUZZ_CHECK(IsValidUtf8(AnsiToUtf8Bytes(text).data));
  const std::u16string units = Utf16FromAnsi(text);
  const Text again = AnsiFromUtf16(units);
  FUZZ_CHECK(again.find('\0') == Text::npos);
  FUZZ_CHECK(Utf16FromAnsi(again) == units);
  FUZZ_CHECK(Utf8ToAnsi(AnsiToUtf8Bytes(again).data) == again);

  // The bytes as UTF-16 units.
  std::u16string utf16;
  for (size_t i = 0; i + 1 < size; i += 2)
    utf16 += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  const std::string utf8 = Utf16ToUtf8(utf16);
  FUZZ_CHECK(IsValidUtf8(utf8));
  FUZZ_CHECK(Utf16ToUtf8(Utf8ToUtf16(utf8)) == utf8);
  FUZZ_CHECK(AnsiFromUtf16(utf16).find('\0') == Text::npos);
  return 0;
}

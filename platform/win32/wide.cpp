// Services: Wide, FromWide.
#include "platform/win32/wide.h"

#include "core/codepage.h"

namespace platform {

std::wstring Wide(const Text& text) {
  const std::u16string utf16 = Utf16FromAnsi(text);
  return std::wstring(utf16.begin(), utf16.end());
}

Text FromWide(const wchar_t* text, size_t length) {
  return AnsiFromUtf16(std::u16string(text, text + length));
}

Text FromWide(const std::wstring& text) {
  return FromWide(text.data(), text.size());
}

}  // namespace platform

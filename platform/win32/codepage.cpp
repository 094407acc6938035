// Windows code page converter: code page 54936 (GB18030), which is code page 936 plus four-byte
// forms. Services: Utf16FromAnsi, AnsiFromUtf16.
#include "platform/codepage.h"

#include <windows.h>

namespace platform {

std::u16string Utf16FromAnsi(const Text& text) {
  if (text.empty()) return std::u16string();
  int units = MultiByteToWideChar(54936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (units <= 0) return std::u16string();
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(54936, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  return std::u16string(wide.begin(), wide.end());
}

Text AnsiFromUtf16(const std::u16string& utf16) {
  if (utf16.empty()) return Text();
  std::wstring wide(utf16.begin(), utf16.end());
  int bytes = WideCharToMultiByte(54936, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                  nullptr, nullptr);
  if (bytes <= 0) return Text();
  Text result(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(54936, 0, wide.data(), static_cast<int>(wide.size()), result.data(), bytes,
                      nullptr, nullptr);
  return result;
}

}  // namespace platform

// Code page 936 text as UTF-16 for the wide Windows API, and back. Windows-only; used by the
// Windows file layer, the Windows window system and the Windows console.
#pragma once

#include <string>

#include "core/text.h"

namespace platform {

std::wstring Wide(const Text& text);
Text FromWide(const wchar_t* text, size_t length);
Text FromWide(const std::wstring& text);

}  // namespace platform

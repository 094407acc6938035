// The DPI functions of Windows 10 1607 and 8.1, found at run time: the program also starts on
// Windows 7 SP1, 8.1 and older 10, where the loader would refuse an exe importing them. Where one
// is missing the answer is the system's DPI, which is what such a system draws the window at.
#pragma once

#include <windows.h>

namespace win32ui {

// The window's DPI (GetDpiForWindow, else its monitor's from GetDpiForMonitor, else the
// system's); 0 when nothing can tell.
UINT WindowDpi(HWND window);
// The system's DPI (GetDpiForSystem, else the screen's LOGPIXELSX); 0 when nothing can tell.
UINT SystemDpi();
// AdjustWindowRectExForDpi, else AdjustWindowRectEx, which measures at the system's DPI.
void AdjustRectForDpi(RECT* rect, DWORD style, DWORD extendedStyle, UINT dpi);

}  // namespace win32ui

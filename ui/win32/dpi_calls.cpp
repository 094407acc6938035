// Services (inside the backend): WindowDpi, SystemDpi, AdjustRectForDpi.
#include "ui/win32/dpi_calls.h"

namespace win32ui {

namespace {

// USER32 is loaded in every process with a window, so a look-up needs no LoadLibrary.
template <typename Function>
Function User32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// Windows 8.1's per-monitor DPI, for a window there made per-monitor aware by the manifest.
UINT MonitorDpi(HWND window) {
  // System32 only: never a shcore.dll lying beside the program.
  const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (shcore == nullptr) return 0;
  using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  const auto call = reinterpret_cast<GetDpiForMonitorCall>(
      reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
  UINT dpiX = 0;
  UINT dpiY = 0;
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  const bool known =
      call != nullptr && SUCCEEDED(call(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                        kEffectiveDpi, &dpiX, &dpiY));
  FreeLibrary(shcore);
  return known ? dpiX : 0;
}

}  // namespace

UINT SystemDpi() {
  using Call = UINT(WINAPI*)();
  if (const auto call = User32Function<Call>("GetDpiForSystem")) return call();
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 0;
}

UINT WindowDpi(HWND window) {
  using Call = UINT(WINAPI*)(HWND);
  if (const auto call = User32Function<Call>("GetDpiForWindow")) return call(window);
  if (const UINT dpi = MonitorDpi(window)) return dpi;
  return SystemDpi();
}

void AdjustRectForDpi(RECT* rect, DWORD style, DWORD extendedStyle, UINT dpi) {
  using Call = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  if (const auto call = User32Function<Call>("AdjustWindowRectExForDpi")) {
    call(rect, style, FALSE, extendedStyle, dpi);
    return;
  }
  AdjustWindowRectEx(rect, style, FALSE, extendedStyle);
}

}  // namespace win32ui

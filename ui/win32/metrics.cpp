// Services (inside the backend): Scaled, Unscaled, DpiOf, OuterSize, WorkAreaOf, CentredIn,
// WindowFonts.
#include "ui/win32/metrics.h"

#include "ui/win32/dpi_calls.h"

namespace win32ui {

namespace {

constexpr UINT kLayoutDpi = USER_DEFAULT_SCREEN_DPI;

HFONT DialogFontFor(UINT dpi, LONG weight) {
  // The stock font is made for the system's DPI when the program started.
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  const UINT systemDpi = SystemDpi();
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi),
                         static_cast<int>(systemDpi == 0 ? kLayoutDpi : systemDpi));
  font.lfWidth = 0;
  font.lfWeight = weight;
  return CreateFontIndirectW(&font);
}

}  // namespace

int Scaled(int units, UINT dpi) {
  return MulDiv(units, static_cast<int>(dpi), static_cast<int>(kLayoutDpi));
}

int Unscaled(int pixels, UINT dpi) {
  return MulDiv(pixels, static_cast<int>(kLayoutDpi), static_cast<int>(dpi));
}

UINT DpiOf(HWND window) {
  const UINT dpi = window != nullptr ? WindowDpi(window) : SystemDpi();
  return dpi == 0 ? kLayoutDpi : dpi;
}

SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle, UINT dpi) {
  RECT outer = {0, 0, clientWidth, clientHeight};
  AdjustRectForDpi(&outer, style, extendedStyle, dpi);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

RECT WorkAreaOf(HWND window) {
  HMONITOR monitor = window != nullptr ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                       : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  return info.rcWork;
}

POINT CentredIn(const RECT& workArea, int width, int height) {
  return {workArea.left + (workArea.right - workArea.left - width) / 2,
          workArea.top + (workArea.bottom - workArea.top - height) / 2};
}

WindowFonts::WindowFonts(UINT dpi)
    : dialog_(DialogFontFor(dpi, FW_NORMAL)), bold_(DialogFontFor(dpi, FW_BOLD)) {
  LOGFONTW font{};
  font.lfHeight = -Scaled(12, dpi);  // character height, not cell height
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  label_ = CreateFontIndirectW(&font);
}

WindowFonts::~WindowFonts() {
  for (HFONT font : {label_, dialog_, bold_}) {
    if (font != nullptr) DeleteObject(font);
  }
}

}  // namespace win32ui

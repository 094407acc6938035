// Sizes, fonts and places of the Windows backend's windows at their DPI. Layouts are written in
// 96-DPI units; Scaled is the one place a length becomes pixels, so a window is as large, and its
// text as sharp, on a 125 % or 150 % screen as on a 100 % one.
#pragma once

#include <windows.h>

namespace win32ui {

// Pixels of a length in 96-DPI units at the DPI.
int Scaled(int units, UINT dpi);
// 96-DPI units of a length in pixels at the DPI.
int Unscaled(int pixels, UINT dpi);
// The DPI the window is drawn at now (96 where the system cannot tell).
UINT DpiOf(HWND window);
// The outer size of a window of this style around a client area of this size at the DPI: title
// bars and borders differ between Windows versions, themes, settings and DPIs.
SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle, UINT dpi);
// The work area of the monitor the window is on (the nearest one), or of the primary monitor
// without a window.
RECT WorkAreaOf(HWND window);
// The top-left corner of a window of this outer size centred on the work area.
POINT CentredIn(const RECT& workArea, int width, int height);

// The fonts of one window, made for its DPI: the labels' (12 units high, the GB2312 character
// set, the system's face) and the dialogs' (the system's dialog font, "DEFAULT_GUI_FONT") with its
// bold face. A window owns its fonts, and makes them anew when it moves to another DPI.
class WindowFonts {
 public:
  explicit WindowFonts(UINT dpi);
  ~WindowFonts();
  WindowFonts(const WindowFonts&) = delete;
  WindowFonts& operator=(const WindowFonts&) = delete;

  HFONT Label() const { return label_; }
  HFONT Dialog() const { return dialog_; }
  HFONT Bold() const { return bold_; }

 private:
  HFONT label_;
  HFONT dialog_;
  HFONT bold_;
};

}  // namespace win32ui

// Shared inside the Win32 window backend: the main window's handles and controls.
#pragma once

#include <windows.h>

#include <string>

#include "core/text.h"
#include "platform/win32/wide.h"
#include "ui/backend.h"
#include "ui/win32/metrics.h"

namespace win32ui {

// The main window, or null when it does not exist.
HWND MainWindow();
// The control of that name, or null.
HWND Control(const Text& name);
// While held, the main window takes no input and a close is only remembered.
void SetHeld(bool held);
// While busy, the main window takes input, and a close is only remembered.
void SetBusy(bool busy);
bool CloseRequested();
// The hover text of a row of a list of the main window (see SetListItemHover), kept until the
// list's rows are cleared; empty when it has none.
void SetRowHover(HWND list, int row, const Text& text);
std::wstring RowHover(HWND list, int row);
void ForgetRowHovers(HWND list);

// The height, in layout units, of a drop-down list's window: its field and its opened list.
inline constexpr int kDropDownListHeight = 160;

// Creates one control of the layout under its parent, at the DPI, in the window's fonts; the
// window's placement puts it where it stands.
HWND CreateControl(const ControlLayout& layout, HWND parent, int id, const WindowFonts& fonts,
                   UINT dpi);
// Gives the control the font of its kind among the window's fonts.
void SetControlFont(HWND control, ControlKind kind, const WindowFonts& fonts);
// Draws a list's check boxes anew at the list's DPI, keeping each row's tick.
void RedrawCheckBoxes(HWND list);

// Registers a window class of the name, procedure, instance and icons given, with the arrow
// cursor and the dialog background, unless one of that name is registered already.
void RegisterClassOnce(WNDCLASSEXW windowClass);

// Hands one message to the dialog-key handling of the main window, or dispatches it.
void DispatchOne(MSG& message);

}  // namespace win32ui

// Shared inside the Win32 window backend: the main window's handles and controls.
#pragma once

#include <windows.h>

#include <string>

#include "core/text.h"
#include "platform/win32/wide.h"
#include "ui/backend.h"

namespace win32ui {

// The main window, or null when it does not exist.
HWND MainWindow();
// The control of that name, or null.
HWND Control(const Text& name);
// While held, the main window takes no input and a close is only remembered.
void SetHeld(bool held);
bool CloseRequested();

// Creates one control of the layout under its parent; the label font is the window's.
HWND CreateControl(const ControlLayout& layout, HWND parent, int id, HFONT labelFont);
// A 12-pixel font of the GB2312 character set with no face name, for the labels.
HFONT CreateLabelFont();

// Registers a window class of the name, procedure, instance and icons given, with the arrow
// cursor and the dialog background, unless one of that name is registered already.
void RegisterClassOnce(WNDCLASSEXW windowClass);

// Hands one message to the dialog-key handling of the main window, or dispatches it.
void DispatchOne(MSG& message);

}  // namespace win32ui

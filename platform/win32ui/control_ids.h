// Control identifiers of the Win32 main window: the first control of the layout table gets
// kFirstControlId, each next one the next number. Tests find the real controls by them.
#pragma once

namespace win32ui {

// Above IDOK and IDCANCEL, which the dialog-key handling sends for Enter and Esc.
constexpr int kFirstControlId = 1000;

}  // namespace win32ui

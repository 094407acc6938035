// The controls of the main window over Win32 and the version 6 common controls: styles, fonts,
// start states, and the frame that draws its outline and passes its radios' clicks on.
// Services (inside the backend): CreateControl, SetControlFont, RedrawCheckBoxes,
// RegisterClassOnce.
#include <windows.h>
// windows.h first.
#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <vector>

#include "ui/win32/win32ui.h"

namespace {

// The frame: a 1-pixel black outline on the window's background. Its radios are its children,
// so their notifications come here and go on to the main window.
void PaintFrame(HWND frame, HDC dc) {
  RECT rect;
  GetClientRect(frame, &rect);
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return SendMessageW(GetParent(frame), message, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PRINTCLIENT:
      PaintFrame(frame, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(frame, &paint);
      PaintFrame(frame, dc);
      EndPaint(frame, &paint);
      return 0;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(frame, FrameProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(frame, message, wParam, lParam);
}

// A radio button drops its tab stop when unchecked and takes one when checked, so that Tab
// reaches only the checked radio of a group. Here every radio keeps the tab stop of its layout.
LRESULT CALLBACK RadioProc(HWND radio, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
  if (message == BM_SETCHECK) {
    const LONG_PTR tabStop = GetWindowLongPtrW(radio, GWL_STYLE) & WS_TABSTOP;
    const LRESULT result = DefSubclassProc(radio, message, wParam, lParam);
    SetWindowLongPtrW(radio, GWL_STYLE,
                      (GetWindowLongPtrW(radio, GWL_STYLE) & ~WS_TABSTOP) | tabStop);
    return result;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(radio, RadioProc, 0);
  return DefSubclassProc(radio, message, wParam, lParam);
}

struct Kind {
  const wchar_t* windowClass;
  DWORD style;
  DWORD extendedStyle;
};

Kind KindOf(const ControlLayout& c) {
  switch (c.kind) {
    case ControlKind::Label:
      return {WC_STATICW, SS_LEFT, 0};
    case ControlKind::EditBox:
      // No limit on the text: it scrolls instead of stopping at the box's width.
      return {WC_EDITW, WS_BORDER | ES_LEFT | ES_AUTOHSCROLL, 0};
    case ControlKind::ListView:
      return {WC_LISTVIEWW, WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER, 0};
    case ControlKind::DropDownList:
      return {WC_COMBOBOXW, WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::CheckBox:
      return {WC_BUTTONW, BS_AUTOCHECKBOX | BS_FLAT | BS_LEFT | BS_VCENTER, 0};
    case ControlKind::Frame:
      // Its radios are reached by Tab through it.
      return {WC_STATICW, SS_BLACKFRAME | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ControlKind::RadioButton:
      return {WC_BUTTONW, BS_AUTORADIOBUTTON | BS_FLAT | BS_LEFT | BS_VCENTER, 0};
    case ControlKind::Button:
      return {WC_BUTTONW, BS_PUSHBUTTON | BS_CENTER | BS_VCENTER, 0};
  }
  return {WC_STATICW, 0, 0};
}

void SetUpListView(HWND list, const ControlLayout& c, UINT dpi) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_INFOTIP);
  for (size_t i = 0; i < c.items.size(); ++i) {
    std::wstring caption = platform::Wide(c.items[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = win32ui::Scaled(i < c.columnWidths.size() ? c.columnWidths[i] : 100, dpi);
    column.pszText = caption.data();
    column.iSubItem = static_cast<int>(i);
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

void SetUpDropDownList(HWND combo, const ControlLayout& c) {
  for (const Text& item : c.items) {
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(platform::Wide(item).c_str()));
  }
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(c.selected), 0);
  // The themed drop-down list would draw its field like a button; this theme class keeps the
  // field white, and without it the control falls back to the classic white look.
  SetWindowTheme(combo, L"CFD", nullptr);
}

}  // namespace

namespace win32ui {

void SetControlFont(HWND control, ControlKind kind, const WindowFonts& fonts) {
  HFONT font = kind == ControlKind::Label ? fonts.Label() : fonts.Dialog();
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void RedrawCheckBoxes(HWND list) {
  // The list makes its check boxes' pictures when the style is set, at the DPI of that moment.
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::vector<UINT> ticks;
  for (int row = 0; row < rows; ++row) {
    ticks.push_back(static_cast<UINT>(
        SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK)));
  }
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, 0);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  for (int row = 0; row < rows; ++row) {
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = ticks[static_cast<size_t>(row)] & LVIS_STATEIMAGEMASK;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

void RegisterClassOnce(WNDCLASSEXW windowClass) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &existing)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassExW(&windowClass);
}

HWND CreateControl(const ControlLayout& c, HWND parent, int id, const WindowFonts& fonts,
                   UINT dpi) {
  const Kind kind = KindOf(c);
  DWORD style = WS_CHILD | WS_VISIBLE | kind.style;
  if (c.tabStop) style |= WS_TABSTOP;
  if (!c.enabled) style |= WS_DISABLED;
  HWND control =
      CreateWindowExW(kind.extendedStyle, kind.windowClass, platform::Wide(c.text).c_str(), style,
                      0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) return nullptr;
  SetControlFont(control, c.kind, fonts);
  switch (c.kind) {
    case ControlKind::ListView:
      SetUpListView(control, c, dpi);
      break;
    case ControlKind::DropDownList:
      SetUpDropDownList(control, c);
      break;
    case ControlKind::RadioButton:
      SetWindowSubclass(control, RadioProc, 0, 0);
      SendMessageW(control, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::CheckBox:
      SendMessageW(control, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::Frame:
      SetWindowSubclass(control, FrameProc, 0, 0);
      break;
    default:
      break;
  }
  return control;
}

}  // namespace win32ui

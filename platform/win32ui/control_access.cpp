// Reading and setting the form's controls over Win32, by control name.
// Services: GetControlText, SetControlText, GetChecked, SetChecked, GetComboSelection,
// GetComboItemText, SetComboSelection.
#include <windows.h>

#include "platform/win32ui/win32ui.h"

Text GetControlText(const Text& name) {
  HWND control = win32ui::Control(name);
  if (control == nullptr) return Text();
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
  return length > 0 ? platform::FromWide(text.data(), static_cast<size_t>(length)) : Text();
}

void SetControlText(const Text& name, const Text& text) {
  if (HWND control = win32ui::Control(name)) SetWindowTextW(control, platform::Wide(text).c_str());
}

int GetChecked(const Text& name) {
  HWND control = win32ui::Control(name);
  if (control == nullptr) return 0;
  return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void SetChecked(const Text& name, int checked) {
  if (HWND control = win32ui::Control(name)) {
    SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

int GetComboSelection(const Text& name) {
  HWND control = win32ui::Control(name);
  if (control == nullptr) return -1;
  const LRESULT selection = SendMessageW(control, CB_GETCURSEL, 0, 0);
  return selection == CB_ERR ? -1 : static_cast<int>(selection);
}

Text GetComboItemText(const Text& name, int index) {
  HWND control = win32ui::Control(name);
  if (control == nullptr || index < 0) return Text();
  const LRESULT length = SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length <= 0) return Text();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  return copied > 0 ? platform::FromWide(text.data(), static_cast<size_t>(copied)) : Text();
}

void SetComboSelection(const Text& name, int index) {
  if (HWND control = win32ui::Control(name)) {
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

// The window contract's user actions on the real Win32 controls, in this process.
#include <windows.h>
// windows.h first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <thread>

#include "app/main_window_layout.h"
#include "tests/win32ui/support/windows_of.h"
#include "tests/window_contract/window_driver.h"

namespace {

HWND MainWindowOfTest() {
  return FindTopLevelAnyState(GetCurrentProcessId(), L"Tamberlode");
}

HWND ControlNamed(const Text& name) {
  return ControlOf(MainWindowOfTest(), name);
}

Text Joined(const std::vector<std::wstring>& parts) {
  std::wstring joined;
  for (const std::wstring& part : parts) joined += (joined.empty() ? L"" : L"|") + part;
  return platform::FromWide(joined);
}

}  // namespace

void OpenDriverWindow() {
  StartWindowSystem();
  CreateMainWindow(MainWindowLayout());
  ShowMainWindow();
  ProcessEvents();
}

void CloseDriverWindow() {
  DestroyMainWindow();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  StopWindowSystem();
}

void UserClick(const Text& name) {
  HWND control = ControlNamed(name);
  ASSERT_NE(control, nullptr) << name;
  // A disabled control takes no click.
  if (!IsWindowEnabled(control)) return;
  SendMessageW(control, BM_CLICK, 0, 0);
  ProcessEvents();
}

void UserType(const Text& name, const Text& text) {
  HWND edit = ControlNamed(name);
  ASSERT_NE(edit, nullptr) << name;
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, VK_BACK, 0);
  for (wchar_t unit : platform::Wide(text)) SendMessageW(edit, WM_CHAR, unit, 1);
}

void UserSelectItem(const Text& name, int index) {
  HWND combo = ControlNamed(name);
  ASSERT_NE(combo, nullptr) << name;
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void UserTickRow(const Text& name, int row) {
  HWND list = ControlNamed(name);
  ASSERT_NE(list, nullptr) << name;
  const bool checked = ListView_GetCheckState(list, row) != 0;
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 1 : 2);
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

Text ShownCaption(const Text& name) {
  HWND control = ControlNamed(name);
  const std::wstring kind = ClassOf(control);
  std::vector<std::wstring> parts;
  if (kind == WC_COMBOBOXW) {
    const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      std::wstring item(static_cast<size_t>(SendMessageW(control, CB_GETLBTEXTLEN, i, 0)) + 1,
                        L'\0');
      SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
      parts.push_back(item.c_str());
    }
    return Joined(parts);
  }
  if (kind == WC_LISTVIEWW) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(control, LVM_GETHEADER, 0, 0));
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t caption[64] = {};
      HDITEMW item{};
      item.mask = HDI_TEXT;
      item.pszText = caption;
      item.cchTextMax = 64;
      SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
      parts.push_back(caption);
    }
    return Joined(parts);
  }
  // An edit box shows what was typed, not a caption.
  if (kind == WC_EDITW) return Text();
  return platform::FromWide(WindowText(control));
}

Text ShownWindowTitle() {
  return platform::FromWide(WindowText(MainWindowOfTest()));
}

MessageAnswer ShowMessageAndPress(const Text& text, MessageButtons buttons, const Text& title,
                                  MessageAnswer press, SeenMessage& seen) {
  // A helper thread plays the user: it waits for the box, reads it and presses the button.
  std::thread user([&seen, press] {
    HWND box = nullptr;
    if (!WaitUntil([&] {
          box = FindTopLevel(GetCurrentProcessId(), L"#32770", nullptr);
          return box != nullptr;
        })) {
      return;
    }
    seen.title = platform::FromWide(WindowText(box));
    if (HWND message = FindFirstOfClass(box, L"Static", true)) {
      seen.text = platform::FromWide(WindowText(message));
    }
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if (ClassOf(child) == L"Button" && IsWindowVisible(child)) ++seen.buttons;
    }
    // IDOK (1) to IDNO (7) come in the order of the answers.
    HWND button = FindDescendantById(box, IDOK + static_cast<int>(press));
    PostMessageW(button != nullptr ? button : box, button != nullptr ? BM_CLICK : WM_CLOSE, 0, 0);
  });
  const MessageAnswer answer = ShowMessage(text, buttons, title);
  user.join();
  return answer;
}

#include "tests/ui/win32/support/windows_of.h"

#include <chrono>
#include <thread>
#include <vector>

#include "app/main_window_layout.h"
#include "core/codepage.h"
#include "ui/win32/control_ids.h"

bool WaitUntil(const std::function<bool()>& condition, HANDLE process) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (;;) {
    if (condition()) return true;
    if (process != nullptr && WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return condition();
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::wstring WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 60000, &length)) {
    return std::wstring();
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 60000, &copied);
  text.resize(copied);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

namespace {

std::vector<HWND> TopLevelWindows(DWORD process) {
  struct Search {
    DWORD process;
    std::vector<HWND> found;
  } search{process, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->process) s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

HWND FindTopLevel(DWORD process, const wchar_t* className, const wchar_t* title) {
  for (HWND window : TopLevelWindows(process)) {
    if (!IsWindowVisible(window)) continue;
    if (className != nullptr && ClassOf(window) != className) continue;
    if (title != nullptr && WindowText(window) != title) continue;
    return window;
  }
  return nullptr;
}

HWND WaitForTopLevel(DWORD process, const wchar_t* className, const wchar_t* title,
                     HANDLE processHandle) {
  HWND window = nullptr;
  WaitUntil([&] { return (window = FindTopLevel(process, className, title)) != nullptr; },
            processHandle);
  return window;
}

HWND FindTopLevelAnyState(DWORD process, const wchar_t* title) {
  for (HWND window : TopLevelWindows(process)) {
    if (WindowText(window) == title) return window;
  }
  return nullptr;
}

HWND FindDescendant(HWND parent, const wchar_t* className, const std::wstring& text) {
  for (HWND window : Descendants(parent)) {
    if (ClassOf(window) == className && WindowText(window) == text) return window;
  }
  return nullptr;
}

HWND FindDescendantById(HWND parent, int id) {
  for (HWND window : Descendants(parent)) {
    if (GetDlgCtrlID(window) == id) return window;
  }
  return nullptr;
}

HWND FindFirstOfClass(HWND parent, const wchar_t* className, bool withText) {
  for (HWND window : Descendants(parent)) {
    if (ClassOf(window) == className && (!withText || !WindowText(window).empty())) return window;
  }
  return nullptr;
}

HWND ControlOf(HWND mainWindow, const Text& name) {
  const auto& controls = MainWindowLayout().controls;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].name == name) {
      return FindDescendantById(mainWindow, win32ui::kFirstControlId + static_cast<int>(i));
    }
  }
  return nullptr;
}

HWND FocusOf(HWND anyWindowOfTheThread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(anyWindowOfTheThread, nullptr), &info)) {
    return nullptr;
  }
  return info.hwndFocus;
}

// The modal dialogs over Win32: the shell's folder picker and the message box.
// Services: BrowseForFolder, ShowMessage.
#include <windows.h>
// windows.h first.
#include <shlobj.h>

#include <utility>
#include <vector>

#include "platform/win32ui/win32ui.h"

namespace {

using WindowStates = std::vector<std::pair<HWND, bool>>;

BOOL CALLBACK CollectOwnWindow(HWND window, LPARAM states) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) {
    reinterpret_cast<WindowStates*>(states)->emplace_back(window, IsWindowEnabled(window) != 0);
  }
  return TRUE;
}

// Disables every top-level window of the program and returns each one's earlier state.
WindowStates DisableOwnWindows() {
  WindowStates states;
  EnumWindows(CollectOwnWindow, reinterpret_cast<LPARAM>(&states));
  for (const auto& [window, enabled] : states) EnableWindow(window, FALSE);
  return states;
}

void RestoreOwnWindows(const WindowStates& states) {
  for (const auto& [window, enabled] : states) {
    if (IsWindow(window)) EnableWindow(window, enabled ? TRUE : FALSE);
  }
}

}  // namespace

Text BrowseForFolder(const Text& title, bool includeFiles) {
  const std::wstring wideTitle = win32ui::Wide(title);
  BROWSEINFOW info{};
  info.hwndOwner = GetActiveWindow();
  info.pidlRoot = nullptr;
  info.lpszTitle = wideTitle.c_str();
  info.ulFlags = BIF_EDITBOX | (includeFiles ? BIF_BROWSEINCLUDEFILES : 0);

  HWND foreground = GetForegroundWindow();
  HWND active = GetActiveWindow();
  const WindowStates states = DisableOwnWindows();
  PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
  RestoreOwnWindows(states);
  if (foreground != nullptr && IsWindow(foreground)) SetForegroundWindow(foreground);
  if (active != nullptr && IsWindow(active)) SetActiveWindow(active);

  if (item == nullptr) return Text();
  wchar_t path[MAX_PATH] = {};
  Text result;
  if (SHGetPathFromIDListW(item, path)) result = win32ui::FromWide(path, wcslen(path));
  CoTaskMemFree(item);
  return result;
}

int ShowMessage(const Text& text, int buttons, const Text& title, bool ownedByMainWindow) {
  const std::wstring wideText = win32ui::Wide(text);
  const std::wstring wideTitle = win32ui::Wide(title.empty() ? Text("信息：") : title);
  UINT style = static_cast<UINT>(buttons);
  if ((style & MB_SYSTEMMODAL) == 0) style |= MB_TASKMODAL;
  HWND owner = ownedByMainWindow ? win32ui::MainWindow() : nullptr;
  const int pressed = MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), style);
  // IDOK (1) to IDNO (7) count from 0 as OK, Cancel, Abort, Retry, Ignore, Yes, No.
  return pressed >= IDOK && pressed <= IDNO ? pressed - IDOK : -1;
}

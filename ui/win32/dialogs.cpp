// The modal dialogs over Win32: the shell's folder picker and the message box.
// Services: BrowseForFolder, ShowMessageBox.
#include <windows.h>
// windows.h first.
#include <shlobj.h>

#include <utility>
#include <vector>

#include "ui/win32/win32ui.h"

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

// The file-system path of the chosen item; empty for one that has none (此电脑, a library, a
// network place).
Text PathOf(PIDLIST_ABSOLUTE item) {
  std::wstring path(32768, L'\0');
  if (!SHGetPathFromIDListEx(item, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT)) {
    return Text();
  }
  return platform::FromWide(path.c_str(), wcslen(path.c_str()));
}

}  // namespace

Text BrowseForFolder(const Text& title) {
  const std::wstring wideTitle = platform::Wide(title);
  BROWSEINFOW info{};
  info.hwndOwner = GetActiveWindow();
  info.pidlRoot = nullptr;
  info.lpszTitle = wideTitle.c_str();
  // Only folders of the file system can be chosen.
  info.ulFlags = BIF_EDITBOX | BIF_RETURNONLYFSDIRS;

  HWND foreground = GetForegroundWindow();
  HWND active = GetActiveWindow();
  const WindowStates states = DisableOwnWindows();
  // A choice without a path is no answer: the picker asks again until a folder is chosen or it is
  // cancelled.
  Text result;
  while (PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info)) {
    result = PathOf(item);
    CoTaskMemFree(item);
    if (!result.empty()) break;
  }
  RestoreOwnWindows(states);
  if (foreground != nullptr && IsWindow(foreground)) SetForegroundWindow(foreground);
  if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
  return result;
}

MessageAnswer ShowMessageBox(const Text& text, MessageButtons buttons, const Text& title,
                             bool ownedByMainWindow) {
  const std::wstring wideText = platform::Wide(text);
  const std::wstring wideTitle = platform::Wide(title);
  // MessageButtons counts in the order of the MB_OK to MB_RETRYCANCEL styles.
  const UINT style = static_cast<UINT>(buttons) | MB_TASKMODAL;
  HWND owner = ownedByMainWindow ? win32ui::MainWindow() : nullptr;
  // IDOK (1) to IDNO (7) come in the order of MessageAnswer.
  const int pressed = MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), style);
  return pressed >= IDOK && pressed <= IDNO ? static_cast<MessageAnswer>(pressed - IDOK)
                                            : MessageAnswer::Cancel;
}

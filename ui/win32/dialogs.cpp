// The modal dialogs over Win32: the shell's folder picker (the common item dialog picking folders)
// and the message box.
// Services: BrowseForFolder, ShowMessageBox.
#include <windows.h>
// windows.h first.
#include <shlobj.h>
#include <shobjidl.h>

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

// The file-system path of the dialog's result; empty for one that has none.
Text ResultPath(IFileOpenDialog& dialog) {
  IShellItem* item = nullptr;
  if (FAILED(dialog.GetResult(&item))) return Text();
  Text path;
  wchar_t* name = nullptr;
  if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name))) {
    path = platform::FromWide(name, wcslen(name));
    CoTaskMemFree(name);
  }
  item->Release();
  return path;
}

}  // namespace

Text BrowseForFolder(const Text& title, const Text& startFolder) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog)))) {
    return Text();
  }
  // Folders of the file system only: no library, no 此电脑, no network place without a path.
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                     FOS_NOCHANGEDIR);
  dialog->SetTitle(platform::Wide(title).c_str());
  const Text start = PickerStartFolder(startFolder);
  IShellItem* folder = nullptr;
  if (!start.empty() && SUCCEEDED(SHCreateItemFromParsingName(platform::Wide(start).c_str(),
                                                              nullptr, IID_PPV_ARGS(&folder)))) {
    // Where it opens whatever folder the dialog remembers from an earlier run.
    dialog->SetFolder(folder);
    folder->Release();
  }

  HWND foreground = GetForegroundWindow();
  HWND active = GetActiveWindow();
  const WindowStates states = DisableOwnWindows();
  const Text result = SUCCEEDED(dialog->Show(active)) ? ResultPath(*dialog) : Text();
  dialog->Release();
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

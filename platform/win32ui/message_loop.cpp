// The window system's life and the thread's message queue over Win32.
// Services: StartWindowSystem, StopWindowSystem, RunMessageLoop, ProcessEvents, EndProcess.
#include <windows.h>
// windows.h first.
#include <commctrl.h>
#include <ole2.h>

#include "platform/win32ui/win32ui.h"

namespace {

bool oleStarted = false;

}  // namespace

namespace win32ui {

void DispatchOne(MSG& message) {
  // Tab between the tab stops and Esc to close, as in a dialog box.
  HWND window = MainWindow();
  if (window != nullptr && IsDialogMessageW(window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace win32ui

void StartWindowSystem() {
  if (!oleStarted) oleStarted = SUCCEEDED(OleInitialize(nullptr));
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES;
  InitCommonControlsEx(&controls);
}

void StopWindowSystem() {
  if (!oleStarted) return;
  oleStarted = false;
  OleUninitialize();
}

void RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) win32ui::DispatchOne(message);
}

void ProcessEvents() {
  MSG message;
  // Look before taking: the quit message stays for the main loop.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (message.message == WM_QUIT) return;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return;
    if (message.message == WM_QUIT) {
      // Something posted it between the two looks: put it back for the main loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    win32ui::DispatchOne(message);
  }
}

void EndProcess(int code) {
  DestroyMainWindow();
  ExitProcess(static_cast<UINT>(code));
}

// Work beside the window over Win32: the held main window, the progress dialog (a common-controls
// progress bar with a 取消 button), waiting for messages.
// Services: HoldMainWindow, MainWindowCloseRequested, CloseMainWindow, OpenProgressDialog,
// UpdateProgressDialog, ProgressDialogCancelled, CloseProgressDialog, HandleEventsFor,
// WakeWindowThread, RunWithProgress.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <atomic>

#include "ui/win32/win32ui.h"

namespace {

constexpr wchar_t kDialogClass[] = L"TamberlodeProgress";
constexpr int kTextId = 100;
constexpr int kBarId = 101;
// The client area and its controls, in pixels.
constexpr int kWidth = 480, kHeight = 112, kMargin = 12, kButtonWidth = 72, kButtonHeight = 24;

struct ProgressDialogState {
  HWND dialog = nullptr;
  HWND text = nullptr;
  HWND bar = nullptr;
  bool cancelled = false;
};

ProgressDialogState& Dialog() {
  static ProgressDialogState state;
  return state;
}

// Set on the window's thread, read by the worker that wakes it.
std::atomic<DWORD> windowThread{0};

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The button, Esc and the close box all ask the work to stop; the dialog stays until it has.
      if (LOWORD(wParam) == IDCANCEL) {
        Dialog().cancelled = true;
        EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
      }
      return 0;
    case WM_CLOSE:
      SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void RegisterDialogClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.lpfnWndProc = DialogProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kDialogClass;
  win32ui::RegisterClassOnce(windowClass);
}

HWND Child(const wchar_t* windowClass, const std::wstring& text, DWORD style, int x, int y,
           int width, int height, HWND parent, int id) {
  HWND child = CreateWindowExW(
      0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  return child;
}

}  // namespace

void HoldMainWindow(bool held) {
  windowThread = GetCurrentThreadId();
  win32ui::SetHeld(held);
}

bool MainWindowCloseRequested() {
  return win32ui::CloseRequested();
}

void CloseMainWindow() {
  if (HWND window = win32ui::MainWindow()) SendMessageW(window, WM_CLOSE, 0, 0);
}

void OpenProgressDialog(const Text& title, const Text& cancelCaption) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterDialogClass(instance);
  HWND owner = win32ui::MainWindow();
  // The outer size for the client area, centred over the main window.
  RECT frame{0, 0, kWidth, kHeight};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  RECT ownerRect{};
  if (owner != nullptr) GetWindowRect(owner, &ownerRect);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const int left = (ownerRect.left + ownerRect.right - width) / 2;
  const int top = (ownerRect.top + ownerRect.bottom - height) / 2;
  ProgressDialogState& state = Dialog();
  state = ProgressDialogState();
  state.dialog =
      CreateWindowExW(WS_EX_DLGMODALFRAME, kDialogClass, platform::Wide(title).c_str(), style, left,
                      top, width, height, owner, nullptr, instance, nullptr);
  if (state.dialog == nullptr) return;
  const int inner = kWidth - 2 * kMargin;
  state.text = Child(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, kMargin, kMargin,
                     inner, 20, state.dialog, kTextId);
  state.bar =
      Child(PROGRESS_CLASSW, L"", 0, kMargin, kMargin + 26, inner, 18, state.dialog, kBarId);
  SendMessageW(state.bar, PBM_SETRANGE32, 0, 1000);
  Child(WC_BUTTONW, platform::Wide(cancelCaption), WS_TABSTOP | BS_PUSHBUTTON,
        kWidth - kMargin - kButtonWidth, kHeight - kMargin - kButtonHeight, kButtonWidth,
        kButtonHeight, state.dialog, IDCANCEL);
  ShowWindow(state.dialog, SW_SHOW);
  UpdateWindow(state.dialog);
}

void UpdateProgressDialog(const ProgressState& state) {
  const ProgressDialogState& dialog = Dialog();
  if (dialog.dialog == nullptr) return;
  SetWindowTextW(dialog.text, platform::Wide(state.text).c_str());
  SendMessageW(dialog.bar, PBM_SETPOS, static_cast<WPARAM>(state.permille), 0);
}

bool ProgressDialogCancelled() {
  return Dialog().cancelled;
}

void CloseProgressDialog() {
  ProgressDialogState& state = Dialog();
  if (state.dialog != nullptr) {
    // The owner takes the activation back before its owned window goes.
    if (HWND owner = win32ui::MainWindow()) EnableWindow(owner, TRUE);
    DestroyWindow(state.dialog);
  }
  state = ProgressDialogState();
}

void HandleEventsFor(int milliseconds) {
  windowThread = GetCurrentThreadId();
  MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(milliseconds), QS_ALLINPUT);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The main loop takes the quit message.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    HWND dialog = Dialog().dialog;
    if (dialog != nullptr && IsDialogMessageW(dialog, &message)) continue;
    win32ui::DispatchOne(message);
  }
}

void WakeWindowThread() {
  if (const DWORD thread = windowThread) PostThreadMessageW(thread, WM_NULL, 0, 0);
}

WorkEnd RunWithProgress(const Text& title, const std::function<void(ProgressSink&)>& work) {
  return RunBesideWindow(title, work);
}

// Work beside the window over Win32: the held main window, the progress dialog (a common-controls
// progress bar with a 取消 button), waiting for messages.
// Services: HoldMainWindow, SetMainWindowBusy, MainWindowCloseRequested, CloseMainWindow,
// OpenProgressDialog, UpdateProgressDialog, ProgressDialogCancelled, CloseProgressDialog,
// HandleEventsFor, WakeWindowThread, RunWithProgress.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <atomic>
#include <memory>

#include "ui/win32/win32ui.h"

namespace {

constexpr wchar_t kDialogClass[] = L"TamberlodeProgress";
constexpr int kTextId = 100;
constexpr int kBarId = 101;
// The client area and its controls, in layout units.
constexpr int kWidth = 480, kHeight = 112, kMargin = 12, kButtonWidth = 72, kButtonHeight = 24;
constexpr int kTextHeight = 20, kBarTop = kMargin + 26, kBarHeight = 18;
constexpr DWORD kProgressStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kProgressExtendedStyle = WS_EX_DLGMODALFRAME;

struct ProgressDialogState {
  HWND dialog = nullptr;
  HWND text = nullptr;
  HWND bar = nullptr;
  HWND button = nullptr;
  std::unique_ptr<win32ui::WindowFonts> fonts;
  bool cancelled = false;
};

ProgressDialogState& Dialog() {
  static ProgressDialogState state;
  return state;
}

// Set on the window's thread, read by the worker that wakes it.
std::atomic<DWORD> windowThread{0};

// The one placement of the dialog's controls at the DPI, in fonts made for it: at its creation and
// when it moves to a monitor of another DPI.
void PlaceChildren(UINT dpi) {
  ProgressDialogState& state = Dialog();
  auto fonts = std::make_unique<win32ui::WindowFonts>(dpi);
  const auto place = [dpi, &fonts](HWND child, int left, int top, int width, int height) {
    SetWindowPos(child, nullptr, win32ui::Scaled(left, dpi), win32ui::Scaled(top, dpi),
                 win32ui::Scaled(width, dpi), win32ui::Scaled(height, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->Dialog()), TRUE);
  };
  const int inner = kWidth - 2 * kMargin;
  place(state.text, kMargin, kMargin, inner, kTextHeight);
  place(state.bar, kMargin, kBarTop, inner, kBarHeight);
  place(state.button, kWidth - kMargin - kButtonWidth, kHeight - kMargin - kButtonHeight,
        kButtonWidth, kButtonHeight);
  state.fonts = std::move(fonts);
}

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DPICHANGED: {
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      PlaceChildren(HIWORD(wParam));
      return 0;
    }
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

// A control of the dialog, placed by PlaceChildren.
HWND Child(const wchar_t* windowClass, const std::wstring& text, DWORD style, HWND parent, int id) {
  return CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

void HoldMainWindow(bool held) {
  windowThread = GetCurrentThreadId();
  win32ui::SetHeld(held);
}

void SetMainWindowBusy(bool busy) {
  windowThread = GetCurrentThreadId();
  win32ui::SetBusy(busy);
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
  // The outer size for the client area at the main window's DPI, centred over the main window
  // (on its monitor).
  const UINT dpi = win32ui::DpiOf(owner);
  const SIZE outer = win32ui::OuterSize(win32ui::Scaled(kWidth, dpi), win32ui::Scaled(kHeight, dpi),
                                        kProgressStyle, kProgressExtendedStyle, dpi);
  RECT over = win32ui::WorkAreaOf(owner);
  if (owner != nullptr) GetWindowRect(owner, &over);
  const POINT at = win32ui::CentredIn(over, outer.cx, outer.cy);
  ProgressDialogState& state = Dialog();
  state = ProgressDialogState();
  state.dialog = CreateWindowExW(kProgressExtendedStyle, kDialogClass,
                                 platform::Wide(title).c_str(), kProgressStyle, at.x, at.y,
                                 outer.cx, outer.cy, owner, nullptr, instance, nullptr);
  if (state.dialog == nullptr) return;
  state.text =
      Child(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, state.dialog, kTextId);
  state.bar = Child(PROGRESS_CLASSW, L"", 0, state.dialog, kBarId);
  SendMessageW(state.bar, PBM_SETRANGE32, 0, 1000);
  state.button = Child(WC_BUTTONW, platform::Wide(cancelCaption), WS_TABSTOP | BS_PUSHBUTTON,
                       state.dialog, IDCANCEL);
  PlaceChildren(win32ui::DpiOf(state.dialog));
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

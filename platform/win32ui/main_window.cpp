// The main window over Win32: its class, its creation from the layout table, clicks and closing.
// Services: CreateMainWindow, BindClick, ShowMainWindow, DestroyMainWindow (and, inside the
// backend, MainWindow, Control).
#include <windows.h>

#include <map>

#include "platform/win32ui/control_ids.h"
#include "platform/win32ui/win32ui.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TamberlodeMainWindow";
// The icon's resource number in the program's resource script.
constexpr int kIconResource = 1;

struct MainWindowState {
  HWND window = nullptr;
  HFONT labelFont = nullptr;
  HWND lastFocus = nullptr;
  // The program takes the window down itself; only a close by the user ends the message loop.
  bool closingQuietly = false;
  // While work runs beside the window, a close is only remembered.
  bool held = false;
  bool closeRequested = false;
  std::map<Text, HWND> controls;
  std::map<HWND, EventHandler> clickHandlers;
};

MainWindowState& State() {
  static MainWindowState state;
  return state;
}

// Gives the focus back to the control that had it, or to the first tab stop, when the window
// becomes active again.
void RestoreFocus(HWND window) {
  HWND target = State().lastFocus;
  if (target == nullptr || !IsWindow(target) || !IsWindowEnabled(target)) {
    target = GetNextDlgTabItem(window, nullptr, FALSE);
  }
  if (target != nullptr) SetFocus(target);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MainWindowState& state = State();
  switch (message) {
    case WM_COMMAND: {
      // Esc reaches the window as IDCANCEL from the dialog-key handling; no control has that id.
      if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
        SendMessageW(window, WM_CLOSE, 0, 0);
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        auto it = state.clickHandlers.find(reinterpret_cast<HWND>(lParam));
        // A copy: the handler may end the window and with it this table.
        const EventHandler handler = it == state.clickHandlers.end() ? nullptr : it->second;
        if (handler != nullptr) handler();
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) state.lastFocus = focus;
      } else if (!HIWORD(wParam)) {
        RestoreFocus(window);
      }
      return 0;
    case WM_CLOSE:
      if (state.held) {
        state.closeRequested = true;
        return 0;
      }
      break;
    case WM_DESTROY:
      if (!state.closingQuietly) PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      if (state.labelFont != nullptr) DeleteObject(state.labelFont);
      state = MainWindowState();
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, kWindowClass, &existing)) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                    IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                    GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  windowClass.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
}

}  // namespace

namespace win32ui {

HWND MainWindow() {
  return State().window;
}

void SetHeld(bool held) {
  MainWindowState& state = State();
  if (state.window == nullptr) return;
  state.held = held;
  if (held) state.closeRequested = false;
  // A disabled top-level window takes no input, while its controls keep their look and paint.
  EnableWindow(state.window, held ? FALSE : TRUE);
}

bool CloseRequested() {
  return State().closeRequested;
}

HWND Control(const Text& name) {
  auto it = State().controls.find(name);
  return it == State().controls.end() ? nullptr : it->second;
}

}  // namespace win32ui

void CreateMainWindow(const WindowLayout& layout) {
  DestroyMainWindow();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(instance);
  // Fixed frame: no sizing border and no maximise box.
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  constexpr DWORD kExtendedStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
  // The frame around the client area as this system draws it: title bars and borders differ
  // between Windows versions, themes and settings.
  RECT outer = {0, 0, layout.clientWidth, layout.clientHeight};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExtendedStyle);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND window =
      CreateWindowExW(kExtendedStyle, kWindowClass, platform::Wide(layout.title).c_str(), kStyle,
                      left, top, width, height, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return;
  MainWindowState& state = State();
  state.window = window;
  state.labelFont = win32ui::CreateLabelFont();
  int id = win32ui::kFirstControlId;
  for (const ControlLayout& control : layout.controls) {
    HWND parent = control.parent.empty() ? window : win32ui::Control(control.parent);
    if (parent == nullptr) parent = window;
    HWND handle = win32ui::CreateControl(control, parent, id++, state.labelFont);
    if (handle != nullptr) state.controls[control.name] = handle;
  }
}

void BindClick(const Text& controlName, EventHandler handler) {
  if (HWND control = win32ui::Control(controlName)) State().clickHandlers[control] = handler;
}

void ShowMainWindow() {
  HWND window = State().window;
  if (window == nullptr) return;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  SetForegroundWindow(window);
}

void DestroyMainWindow() {
  HWND window = State().window;
  if (window != nullptr && IsWindow(window)) {
    State().closingQuietly = true;
    DestroyWindow(window);
  }
  State() = MainWindowState();
}

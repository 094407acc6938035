// The window system over Win32: its life, the main window (its class, its creation from the layout
// table, growing it as the controls' anchors say, following its monitor's DPI, clicks, activated
// list rows and closing) and the thread's message queue.
// Services: StartWindowSystem, StopWindowSystem, CreateMainWindow, BindClick, BindRowActivated,
// ShowMainWindow, RunMessageLoop, ProcessEvents, DestroyMainWindow (and, inside the
// backend, MainWindow, Control, SetHeld, SetBusy, CloseRequested, SetRowHover, RowHover,
// ForgetRowHovers, DispatchOne).
#include <windows.h>
// windows.h first.
#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <map>
#include <memory>

#include "ui/controls.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/win32ui.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TamberlodeMainWindow";
// The icon's resource number in the program's resource script.
constexpr int kIconResource = 1;
// A sizing border and a maximise box: the window grows from its drawn size.
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
constexpr DWORD kExtendedStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

struct MainWindowState {
  HWND window = nullptr;
  // The DPI the window is laid out for, and its fonts, made for that DPI.
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  std::unique_ptr<win32ui::WindowFonts> fonts;
  HWND lastFocus = nullptr;
  // The program takes the window down itself; only a close by the user ends the message loop.
  bool closingQuietly = false;
  // While work runs beside the window, a close is only remembered.
  bool held = false;
  bool busy = false;
  bool closeRequested = false;
  std::map<Text, HWND> controls;
  std::map<HWND, EventHandler> clickHandlers;
  std::map<HWND, EventHandler> rowHandlers;
  std::map<HWND, std::map<int, std::wstring>> rowHovers;
  WindowLayout layout;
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

// The one placement of the controls, for the window's creation, a resize and a DPI change alike:
// the client size in layout units tells how far the window grew, the controls of the window
// itself follow the edges they are anchored to (a frame's keep their place in it), and each
// rectangle is then scaled to the window's DPI. A list's columns are fitted to what it shows once
// the window changes size or DPI; a new one keeps the layout's widths.
void PlaceControls(int clientWidth, int clientHeight, bool fitColumns = true) {
  MainWindowState& state = State();
  const UINT dpi = state.dpi;
  const int dx = win32ui::Unscaled(clientWidth, dpi) - state.layout.clientWidth;
  const int dy = win32ui::Unscaled(clientHeight, dpi) - state.layout.clientHeight;
  const auto scaled = [dpi](int units) { return win32ui::Scaled(units, dpi); };
  for (const ControlLayout& control : state.layout.controls) {
    HWND handle = win32ui::Control(control.name);
    if (handle == nullptr) continue;
    const ControlRect rect =
        control.parent.empty() ? PlacedControl(control, dx, dy) : PlacedControl(control, 0, 0);
    const int height = control.kind == ControlKind::DropDownList
                           ? std::max(rect.height, win32ui::kDropDownListHeight)
                           : rect.height;
    // Both edges scaled, so neighbours stay neighbours whatever the rounding.
    SetWindowPos(handle, nullptr, scaled(rect.left), scaled(rect.top),
                 scaled(rect.left + rect.width) - scaled(rect.left),
                 scaled(rect.top + height) - scaled(rect.top),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    if (fitColumns && control.kind == ControlKind::ListView) FitListColumns(control.name);
  }
  // The whole window again, the controls over the background: a moved control is otherwise left
  // unpainted where the list used to be drawn.
  if (state.window != nullptr) {
    RedrawWindow(state.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

// Runs the row handler of the list, if it has one; false otherwise.
bool ActivateRow(HWND list) {
  auto it = State().rowHandlers.find(list);
  if (it == State().rowHandlers.end() || it->second == nullptr) return false;
  const EventHandler handler = it->second;  // a copy: the handler may end the window
  handler();
  return true;
}

// Whether the user typed in an edit box since the window opened: the program's own text leaves an
// edit's modified flag off.
bool TypedInForm(const MainWindowState& state) {
  return std::any_of(
      state.layout.controls.begin(), state.layout.controls.end(), [](const ControlLayout& control) {
        HWND handle =
            control.kind == ControlKind::EditBox ? win32ui::Control(control.name) : nullptr;
        return handle != nullptr && SendMessageW(handle, EM_GETMODIFY, 0, 0) != 0;
      });
}

// Esc also ends an IME composition: with typed text it asks before the form is lost. No stays
// the default, so a second Esc or Enter keeps the window.
bool EscMayClose(HWND window, const MainWindowState& state) {
  if (!TypedInForm(state)) return true;
  wchar_t title[128] = {};
  GetWindowTextW(window, title, 128);
  return MessageBoxW(window, L"放弃修改并退出？", title,
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MainWindowState& state = State();
  switch (message) {
    case WM_NOTIFY: {
      // A double-click on a row, or Enter when the list sees it itself.
      const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
      if ((header.code == LVN_ITEMACTIVATE || header.code == NM_RETURN) &&
          ActivateRow(header.hwndFrom)) {
        return 0;
      }
      // The pointer rests on a row: its hover text, when it has one.
      if (header.code == LVN_GETINFOTIPW) {
        auto& tip = *reinterpret_cast<NMLVGETINFOTIPW*>(lParam);
        const std::wstring hover = win32ui::RowHover(header.hwndFrom, tip.iItem);
        if (!hover.empty() && tip.pszText != nullptr && tip.cchTextMax > 0) {
          lstrcpynW(tip.pszText, hover.c_str(), tip.cchTextMax);
        }
        return 0;
      }
      break;
    }
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) PlaceControls(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO:
      // The drawn size at the window's DPI is the smallest.
      if (!state.layout.controls.empty()) {
        const SIZE smallest =
            win32ui::OuterSize(win32ui::Scaled(state.layout.clientWidth, state.dpi),
                               win32ui::Scaled(state.layout.clientHeight, state.dpi), kStyle,
                               kExtendedStyle, state.dpi);
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize.x = smallest.cx;
        limits->ptMinTrackSize.y = smallest.cy;
      }
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI (or its scale changed): new fonts, the size the system
      // suggests, and every control placed anew.
      state.dpi = HIWORD(wParam);
      auto fonts = std::make_unique<win32ui::WindowFonts>(state.dpi);
      for (const ControlLayout& control : state.layout.controls) {
        HWND handle = win32ui::Control(control.name);
        if (handle == nullptr) continue;
        win32ui::SetControlFont(handle, control.kind, *fonts);
        if (control.kind == ControlKind::ListView) win32ui::RedrawCheckBoxes(handle);
      }
      state.fonts = std::move(fonts);
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      RECT client;
      GetClientRect(window, &client);
      PlaceControls(client.right, client.bottom);
      return 0;
    }
    case WM_COMMAND: {
      // Esc reaches the window as IDCANCEL from the dialog-key handling; no control has that id.
      if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
        if (EscMayClose(window, state)) SendMessageW(window, WM_CLOSE, 0, 0);
        return 0;
      }
      // Enter reaches the window as IDOK from the dialog-key handling: on a list's selected row
      // it activates that row.
      if (LOWORD(wParam) == IDOK && lParam == 0) {
        HWND focus = GetFocus();
        if (focus != nullptr && SendMessageW(focus, LVM_GETSELECTEDCOUNT, 0, 0) > 0) {
          ActivateRow(focus);
        }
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
      if (state.held || state.busy) {
        state.closeRequested = true;
        return 0;
      }
      break;
    case WM_DESTROY:
      if (!state.closingQuietly) PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      state = MainWindowState();
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                    IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                    GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  windowClass.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  windowClass.lpszClassName = kWindowClass;
  win32ui::RegisterClassOnce(windowClass);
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

void SetBusy(bool busy) {
  MainWindowState& state = State();
  state.busy = busy;
  if (busy && !state.held) state.closeRequested = false;
}

bool CloseRequested() {
  return State().closeRequested;
}

void SetRowHover(HWND list, int row, const Text& text) {
  // A tip shows a line end as the system writes it.
  State().rowHovers[list][row] = platform::Wide(ReplaceSubtext(text, "\n", "\r\n"));
}

std::wstring RowHover(HWND list, int row) {
  const auto hovers = State().rowHovers.find(list);
  if (hovers == State().rowHovers.end()) return std::wstring();
  const auto hover = hovers->second.find(row);
  return hover == hovers->second.end() ? std::wstring() : hover->second;
}

void ForgetRowHovers(HWND list) {
  State().rowHovers.erase(list);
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
  // Made on the primary monitor first, whose DPI then sizes it.
  const RECT work = win32ui::WorkAreaOf(nullptr);
  HWND window =
      CreateWindowExW(kExtendedStyle, kWindowClass, platform::Wide(layout.title).c_str(), kStyle,
                      work.left, work.top, 1, 1, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return;
  MainWindowState& state = State();
  state.window = window;
  state.layout = layout;
  state.dpi = win32ui::DpiOf(window);
  state.fonts = std::make_unique<win32ui::WindowFonts>(state.dpi);
  // The drawn size at this DPI, centred on the monitor; then the controls, placed for it.
  const SIZE outer = win32ui::OuterSize(win32ui::Scaled(layout.clientWidth, state.dpi),
                                        win32ui::Scaled(layout.clientHeight, state.dpi), kStyle,
                                        kExtendedStyle, state.dpi);
  const POINT at = win32ui::CentredIn(win32ui::WorkAreaOf(window), outer.cx, outer.cy);
  SetWindowPos(window, nullptr, at.x, at.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  int id = win32ui::kFirstControlId;
  for (const ControlLayout& control : layout.controls) {
    HWND parent = control.parent.empty() ? window : win32ui::Control(control.parent);
    if (parent == nullptr) parent = window;
    HWND handle = win32ui::CreateControl(control, parent, id++, *state.fonts, state.dpi);
    if (handle != nullptr) state.controls[control.name] = handle;
  }
  RECT client;
  GetClientRect(window, &client);
  PlaceControls(client.right, client.bottom, /*fitColumns=*/false);
}

void BindClick(const Text& controlName, EventHandler handler) {
  if (HWND control = win32ui::Control(controlName)) State().clickHandlers[control] = handler;
}

void BindRowActivated(const Text& listName, EventHandler handler) {
  if (HWND list = win32ui::Control(listName)) State().rowHandlers[list] = handler;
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

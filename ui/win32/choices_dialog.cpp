// The dialog of choices over Win32: a dialog box built at run time, its rows of native labels and
// drop-down lists on a panel that scrolls, the hover text under it, and its three buttons.
// Services: ShowChoicesDialog.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "ui/choices_dialog.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/win32ui.h"

// Named apart from the backend's other dialogs, which share a unity build with it.
namespace choices_dialog {

constexpr wchar_t kPanelClass[] = L"TamberlodeChoicesPanel";
constexpr int kMargin = 8;
constexpr int kRowHeight = 28;
constexpr int kLabelWidth = 220;
constexpr int kDialogWidth = 560;
constexpr int kHoverHeight = 52;
constexpr int kButtonHeight = 26;
constexpr int kButtonWidth = 88;
constexpr int kDropDownHeight = 240;  // a drop-down list with its opened list
constexpr int kWheelRows = 3;

struct DialogState {
  const ChoicesDialog* description = nullptr;
  std::vector<HWND> combos;  // null for a heading
  std::vector<int> selections;
  HWND panel = nullptr;
  HWND hover = nullptr;
  HFONT font = nullptr;
  HFONT headingFont = nullptr;
  int contentHeight = 0;
};

int ScrollPosition(HWND panel) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  GetScrollInfo(panel, SB_VERT, &info);
  return info.nPos;
}

// Scrolls the panel's rows to the position, as far as there is to scroll.
void ScrollTo(HWND panel, int position) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(panel, SB_VERT, &info);
  const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
  position = std::clamp(position, 0, last);
  if (position == info.nPos) return;
  ScrollWindowEx(panel, 0, info.nPos - position, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(panel, SB_VERT, &info, TRUE);
}

// Scrolls so that the control of the panel is in view.
void EnsureVisible(HWND panel, HWND control) {
  RECT panelRect;
  RECT controlRect;
  GetClientRect(panel, &panelRect);
  GetWindowRect(control, &controlRect);
  MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&controlRect), 2);
  const int position = ScrollPosition(panel);
  if (controlRect.top < kMargin / 2) {
    ScrollTo(panel, position + controlRect.top - kMargin);
  } else if (controlRect.bottom > panelRect.bottom) {
    ScrollTo(panel, position + controlRect.bottom - panelRect.bottom + kMargin);
  }
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VSCROLL: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_ALL;
      GetScrollInfo(panel, SB_VERT, &info);
      int position = info.nPos;
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          position -= kRowHeight;
          break;
        case SB_LINEDOWN:
          position += kRowHeight;
          break;
        case SB_PAGEUP:
          position -= static_cast<int>(info.nPage);
          break;
        case SB_PAGEDOWN:
          position += static_cast<int>(info.nPage);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          position = info.nTrackPos;
          break;
        case SB_TOP:
          position = 0;
          break;
        case SB_BOTTOM:
          position = info.nMax;
          break;
        default:
          break;
      }
      ScrollTo(panel, position);
      return 0;
    }
    case WM_MOUSEWHEEL:
      ScrollTo(panel, ScrollPosition(panel) -
                          GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelRows * kRowHeight);
      return 0;
    // The rows' notifications are the dialog's business.
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
      return SendMessageW(GetParent(panel), message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

void RegisterPanelClass(HINSTANCE instance) {
  WNDCLASSEXW panelClass{};
  panelClass.lpfnWndProc = PanelProc;
  panelClass.hInstance = instance;
  panelClass.lpszClassName = kPanelClass;
  win32ui::RegisterClassOnce(panelClass);
}

HWND Child(HWND parent, const wchar_t* windowClass, const Text& text, DWORD style, int id,
           const RECT& at, HFONT font) {
  HWND child = CreateWindowExW(
      0, windowClass, platform::Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, at.left, at.top,
      at.right - at.left, at.bottom - at.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

void ShowHover(DialogState& state, size_t row) {
  const int selected = static_cast<int>(SendMessageW(state.combos[row], CB_GETCURSEL, 0, 0));
  SetWindowTextW(
      state.hover,
      platform::Wide(
          ReplaceSubtext(ChoiceHoverText(state.description->rows[row], selected), "\n", "\r\n"))
          .c_str());
}

void Build(HWND dialog, DialogState& state) {
  const ChoicesDialog& description = *state.description;
  SetWindowTextW(dialog, platform::Wide(description.title).c_str());
  state.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW bold{};
  GetObjectW(state.font, sizeof bold, &bold);
  bold.lfWeight = FW_BOLD;
  state.headingFont = CreateFontIndirectW(&bold);

  // As tall as the rows need, within the screen.
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int rows = static_cast<int>(description.rows.size());
  state.contentHeight = kMargin * 2 + rows * kRowHeight;
  const int below = kHoverHeight + kButtonHeight + kMargin * 4;
  const int clientHeight =
      std::min(state.contentHeight + below, static_cast<int>((work.bottom - work.top) * 4 / 5));
  const int clientWidth = std::min(kDialogWidth, static_cast<int>(work.right - work.left - 40));
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
  RECT outer = {0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, style, FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);

  const int panelHeight = clientHeight - below + kMargin;
  RegisterPanelClass(GetModuleHandleW(nullptr));
  state.panel =
      CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE, kPanelClass, L"",
                      WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, clientWidth, panelHeight, dialog,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(win32ui::kChoicePanelId)),
                      GetModuleHandleW(nullptr), nullptr);
  RECT panelClient;
  GetClientRect(state.panel, &panelClient);
  const int inner = panelClient.right - kMargin * 2;
  for (int i = 0; i < rows; ++i) {
    const ChoiceRow& row = description.rows[static_cast<size_t>(i)];
    const int top = kMargin + i * kRowHeight;
    if (row.heading) {
      Child(state.panel, WC_STATICW, row.label, SS_LEFT | SS_NOPREFIX, win32ui::kChoiceLabelId + i,
            {kMargin, top + 4, kMargin + inner, top + kRowHeight}, state.headingFont);
      state.combos.push_back(nullptr);
      continue;
    }
    Child(state.panel, WC_STATICW, row.label, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
          win32ui::kChoiceLabelId + i, {kMargin, top + 4, kMargin + kLabelWidth, top + kRowHeight},
          state.font);
    HWND combo =
        Child(state.panel, WC_COMBOBOXW, Text(), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
              win32ui::kChoiceRowId + i,
              {kMargin * 2 + kLabelWidth, top, kMargin + inner, top + kDropDownHeight}, state.font);
    for (const Text& choice : row.choices) {
      SendMessageW(combo, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(platform::Wide(choice).c_str()));
    }
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(row.selected), 0);
    state.combos.push_back(combo);
  }
  SCROLLINFO info{sizeof info,
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  state.contentHeight - 1,
                  static_cast<UINT>(panelClient.bottom),
                  0,
                  0};
  SetScrollInfo(state.panel, SB_VERT, &info, TRUE);

  const int hoverTop = panelHeight + kMargin;
  state.hover =
      Child(dialog, WC_STATICW, Text(), SS_LEFT | SS_NOPREFIX, win32ui::kChoiceHoverId,
            {kMargin, hoverTop, clientWidth - kMargin, hoverTop + kHoverHeight}, state.font);
  const int buttonTop = clientHeight - kMargin - kButtonHeight;
  const struct {
    const char* caption;
    int id;
    int left;
    DWORD style;
  } buttons[] = {
      {"恢复默认", win32ui::kChoiceResetId, kMargin, BS_PUSHBUTTON},
      {"确定", IDOK, clientWidth - 2 * (kButtonWidth + kMargin), BS_DEFPUSHBUTTON},
      {"取消", IDCANCEL, clientWidth - (kButtonWidth + kMargin), BS_PUSHBUTTON},
  };
  for (const auto& button : buttons) {
    Child(dialog, WC_BUTTONW, button.caption, button.style | WS_TABSTOP, button.id,
          {button.left, buttonTop, button.left + kButtonWidth, buttonTop + kButtonHeight},
          state.font);
  }
  // The first row with a choice starts with the focus, and its hover text shows.
  for (size_t i = 0; i < state.combos.size(); ++i) {
    if (state.combos[i] == nullptr) continue;
    SetFocus(state.combos[i]);
    ShowHover(state, i);
    break;
  }
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      Build(dialog, *reinterpret_cast<DialogState*>(lParam));
      return FALSE;  // the focus is set
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (state == nullptr) break;
      if (id >= win32ui::kChoiceRowId &&
          id < win32ui::kChoiceRowId + static_cast<int>(state->combos.size())) {
        const size_t row = static_cast<size_t>(id - win32ui::kChoiceRowId);
        if (code == CBN_SELCHANGE || code == CBN_SETFOCUS) ShowHover(*state, row);
        if (code == CBN_SETFOCUS) EnsureVisible(state->panel, state->combos[row]);
        return TRUE;
      }
      if (id == win32ui::kChoiceResetId && code == BN_CLICKED) {
        for (size_t row = 0; row < state->combos.size(); ++row) {
          const int choice = state->description->rows[row].defaultChoice;
          if (state->combos[row] != nullptr && choice >= 0) {
            SendMessageW(state->combos[row], CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
          }
          // The row in focus shows the hover text of its new choice.
          if (state->combos[row] != nullptr && state->combos[row] == GetFocus()) {
            ShowHover(*state, row);
          }
        }
        return TRUE;
      }
      if (id == IDOK) {
        state->selections.clear();
        for (size_t row = 0; row < state->combos.size(); ++row) {
          state->selections.push_back(
              state->combos[row] != nullptr
                  ? static_cast<int>(SendMessageW(state->combos[row], CB_GETCURSEL, 0, 0))
                  : state->description->rows[row].selected);
        }
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    }
    case WM_DESTROY:
      if (state != nullptr && state->headingFont != nullptr) DeleteObject(state->headingFont);
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace choices_dialog

std::optional<std::vector<int>> ShowChoicesDialog(const ChoicesDialog& description) {
  using choices_dialog::DialogProc;
  using choices_dialog::DialogState;
  // An empty dialog box template: the controls are made once it exists.
  struct alignas(DWORD) Template {
    DLGTEMPLATE dialog;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
  } empty{};
  empty.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  empty.dialog.dwExtendedStyle = WS_EX_CONTROLPARENT;
  DialogState state;
  state.description = &description;
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, win32ui::MainWindow(),
                              DialogProc, reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return std::nullopt;
  return state.selections;
}

// The dialog of choices over Win32: a modal dialog box, its rows of native labels and drop-down
// lists on a panel that scrolls, the line of notice above it when there is one, the hover text
// under it, and its three buttons.
// Services: ShowChoicesDialog.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "ui/choices_dialog.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/modal_dialog.h"
#include "ui/win32/win32ui.h"

// Named apart from the backend's other dialogs, which share a unity build with it.
namespace choices_dialog {

using win32ui::ModalDialog;

constexpr wchar_t kPanelClass[] = L"TamberlodeChoicesPanel";
constexpr int kMargin = ModalDialog::kMargin;
constexpr int kRowHeight = 28;
constexpr int kLabelWidth = 220;
constexpr int kHoverHeight = 52;
// Under the rows: the hover text and the button row, with a margin around each.
constexpr int kBelowHeight = kHoverHeight + ModalDialog::kButtonHeight + kMargin * 4;
constexpr int kDropDownHeight = 240;  // a drop-down list with its opened list
constexpr int kTabsHeight = 26;
constexpr int kTopNoticeHeight = 20;  // the line of notice above the rows, when there is one

// Pixels of a length in layout units at the panel's DPI.
int PanelPixels(HWND panel, int units) {
  return win32ui::Scaled(units, win32ui::DpiOf(panel));
}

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
  const int margin = PanelPixels(panel, kMargin);
  if (controlRect.top < margin / 2) {
    ScrollTo(panel, position + controlRect.top - margin);
  } else if (controlRect.bottom > panelRect.bottom) {
    ScrollTo(panel, position + controlRect.bottom - panelRect.bottom + margin);
  }
}

// Turns the wheel's turns into rows: the deltas are summed (a touchpad sends small ones, a wheel
// WHEEL_DELTA a notch), each notch is the user's lines per notch (a row each) or a page, and what
// is left of a row stays for the next turn. The sum is kept with the panel.
void ScrollByWheel(HWND panel, int delta) {
  UINT linesPerNotch = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
  if (linesPerNotch == 0) return;
  LONG_PTR summed = GetWindowLongPtrW(panel, GWLP_USERDATA);
  // A turn the other way starts afresh.
  if ((summed > 0 && delta < 0) || (summed < 0 && delta > 0)) summed = 0;
  summed += delta;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_PAGE;
  GetScrollInfo(panel, SB_VERT, &info);
  int pixels = 0;
  if (linesPerNotch == WHEEL_PAGESCROLL) {
    const LONG_PTR pages = summed / WHEEL_DELTA;
    summed -= pages * WHEEL_DELTA;
    pixels = static_cast<int>(pages) * static_cast<int>(info.nPage);
  } else {
    const LONG_PTR rows = summed * static_cast<LONG_PTR>(linesPerNotch) / WHEEL_DELTA;
    summed -= rows * WHEEL_DELTA / static_cast<LONG_PTR>(linesPerNotch);
    pixels = static_cast<int>(rows) * PanelPixels(panel, kRowHeight);
  }
  SetWindowLongPtrW(panel, GWLP_USERDATA, summed);
  if (pixels != 0) ScrollTo(panel, ScrollPosition(panel) - pixels);
}

// A drop-down list that is closed hands the wheel to the panel, which scrolls: the choice under
// the pointer never changes unseen. An open one scrolls its own list.
LRESULT CALLBACK DropDownProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR panel) {
  if (message == WM_MOUSEWHEEL && !SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) {
    return SendMessageW(reinterpret_cast<HWND>(panel), message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(combo, DropDownProc, 0);
  return DefSubclassProc(combo, message, wParam, lParam);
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
          position -= PanelPixels(panel, kRowHeight);
          break;
        case SB_LINEDOWN:
          position += PanelPixels(panel, kRowHeight);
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
      ScrollByWheel(panel, GET_WHEEL_DELTA_WPARAM(wParam));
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

// The dialog box of one dialog of choices: the shared model keeps what it holds, the controls
// show it.
class ChoicesBox final : public ModalDialog {
 public:
  explicit ChoicesBox(const ChoicesDialog& description)
      : description_(description), model_(description) {}
  const std::vector<int>& Result() const { return model_.Result(); }

 private:
  void Build() override;
  bool Command(int id, int code) override;
  bool Notify(int id, int code) override;
  void DpiChanging() override;
  void DpiChanged() override;
  void ShowHover();
  void FocusRow();
  // The page's panel's scroll range for its rows at the dialog's DPI, scrolled to the position.
  void SetScrollRange(int page, int position);

  const ChoicesDialog& description_;
  ChoicesModel model_;
  std::vector<HWND> combos_;  // null for a heading
  std::vector<HWND> panels_;  // of each page
  HWND tabs_ = nullptr;
  HWND hover_ = nullptr;
  std::vector<int> scrolledUnits_;  // of each page, while the DPI changes
};

void ChoicesBox::ShowHover() {
  SetWindowTextW(hover_, platform::Wide(ReplaceSubtext(model_.Hover(), "\n", "\r\n")).c_str());
}

void ChoicesBox::FocusRow() {
  if (model_.FocusRow() >= 0) SetFocus(combos_[static_cast<size_t>(model_.FocusRow())]);
}

void ChoicesBox::Build() {
  const int pages = PageCount(description_);
  // The tallest page sets the height; the tabs stand above the pages.
  int mostRows = 0;
  for (int page = 0; page < pages; ++page) {
    mostRows = std::max(mostRows, static_cast<int>(PageRows(description_, page).size()));
  }
  const int tabsHeight = description_.pages.empty() ? 0 : kTabsHeight;
  // The line of notice counts with what stands under the rows.
  const int top = description_.topNotice.empty() ? 0 : kTopNoticeHeight;
  const SIZE work = WorkArea();
  const DialogSize size =
      ChoicesDialogSize(kMargin * 2 + mostRows * kRowHeight + tabsHeight, kBelowHeight + top,
                        {static_cast<int>(work.cx), static_cast<int>(work.cy)});
  SetClientSize(size.width, size.height);

  if (top > 0) {
    Child(Box(), WC_STATICW, description_.topNotice,
          SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE | SS_ENDELLIPSIS, win32ui::kChoiceTopNoticeId,
          {kMargin, 0, size.width - kMargin, top});
  }
  const int panelHeight = size.height - kBelowHeight - top + kMargin - tabsHeight;
  if (tabsHeight > 0) {
    tabs_ = Child(Box(), WC_TABCONTROLW, Text(), WS_TABSTOP, win32ui::kChoicePagesId,
                  {0, top, size.width, top + tabsHeight});
    for (size_t page = 0; page < description_.pages.size(); ++page) {
      std::wstring name = platform::Wide(description_.pages[page]);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = name.data();
      SendMessageW(tabs_, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
    }
  }
  RegisterPanelClass(GetModuleHandleW(nullptr));
  combos_.assign(description_.rows.size(), nullptr);
  for (int page = 0; page < pages; ++page) {
    HWND panel = Child(Box(), kPanelClass, Text(), WS_VSCROLL, win32ui::ChoicePanelId(page),
                       {0, top + tabsHeight, size.width, top + tabsHeight + panelHeight}, false,
                       WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE);
    if (page > 0) ShowWindow(panel, SW_HIDE);
    panels_.push_back(panel);
    RECT panelClient;
    GetClientRect(panel, &panelClient);
    const int inner = win32ui::Unscaled(panelClient.right, Dpi()) - kMargin * 2;
    const std::vector<int> rows = PageRows(description_, page);
    for (size_t at = 0; at < rows.size(); ++at) {
      const int i = rows[at];
      const ChoiceRow& row = description_.rows[static_cast<size_t>(i)];
      const int top = kMargin + static_cast<int>(at) * kRowHeight;
      if (row.heading) {
        Child(panel, WC_STATICW, row.label, SS_LEFT | SS_NOPREFIX, win32ui::kChoiceLabelId + i,
              {kMargin, top + 4, kMargin + inner, top + kRowHeight}, true);
        continue;
      }
      Child(panel, WC_STATICW, row.label, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
            win32ui::kChoiceLabelId + i,
            {kMargin, top + 4, kMargin + kLabelWidth, top + kRowHeight});
      HWND combo = Child(panel, WC_COMBOBOXW, Text(), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                         win32ui::kChoiceRowId + i,
                         {kMargin * 2 + kLabelWidth, top, kMargin + inner, top + kDropDownHeight});
      for (const Text& choice : row.choices) {
        SendMessageW(combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::Wide(choice).c_str()));
      }
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(model_.Selected(i)), 0);
      SetWindowSubclass(combo, DropDownProc, 0, reinterpret_cast<DWORD_PTR>(panel));
      combos_[static_cast<size_t>(i)] = combo;
    }
    SetScrollRange(page, 0);
  }

  const int hoverTop = top + tabsHeight + panelHeight + kMargin;
  hover_ = Child(Box(), WC_STATICW, Text(), SS_LEFT | SS_NOPREFIX, win32ui::kChoiceHoverId,
                 {kMargin, hoverTop, size.width - kMargin, hoverTop + kHoverHeight});
  MakeButtonRow({{kResetChoicesCaption, win32ui::kChoiceResetId, true},
                 {"确定", IDOK, false},
                 {"取消", IDCANCEL, false}});
  // The first row that is no heading starts with the focus, and its hover text shows.
  FocusRow();
  ShowHover();
}

bool ChoicesBox::Notify(int id, int code) {
  if (id != win32ui::kChoicePagesId || code != static_cast<int>(TCN_SELCHANGE)) return false;
  const int page = static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
  for (size_t each = 0; each < panels_.size(); ++each) {
    ShowWindow(panels_[each], static_cast<int>(each) == page ? SW_SHOW : SW_HIDE);
  }
  model_.ShowPage(page);
  FocusRow();
  ShowHover();
  return true;
}

void ChoicesBox::SetScrollRange(int page, int position) {
  HWND panel = panels_[static_cast<size_t>(page)];
  RECT panelClient;
  GetClientRect(panel, &panelClient);
  const int rows = static_cast<int>(PageRows(description_, page).size());
  const int contentHeight = win32ui::Scaled(kMargin * 2 + rows * kRowHeight, Dpi());
  SCROLLINFO info{sizeof info,
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  contentHeight - 1,
                  static_cast<UINT>(panelClient.bottom),
                  0,
                  0};
  SetScrollInfo(panel, SB_VERT, &info, TRUE);
  ScrollTo(panel, position);
}

void ChoicesBox::DpiChanging() {
  // The rows are placed again where they stand unscrolled, and scrolled as far as before.
  scrolledUnits_.clear();
  for (HWND panel : panels_) {
    scrolledUnits_.push_back(win32ui::Unscaled(ScrollPosition(panel), win32ui::DpiOf(panel)));
    ScrollTo(panel, 0);
  }
}

void ChoicesBox::DpiChanged() {
  for (size_t page = 0; page < panels_.size(); ++page) {
    SetScrollRange(static_cast<int>(page), win32ui::Scaled(scrolledUnits_[page], Dpi()));
  }
}

bool ChoicesBox::Command(int id, int code) {
  if (id >= win32ui::kChoiceRowId &&
      id < win32ui::kChoiceRowId + static_cast<int>(combos_.size())) {
    const int row = id - win32ui::kChoiceRowId;
    HWND combo = combos_[static_cast<size_t>(row)];
    if (code == CBN_SETFOCUS) {
      model_.Focus(row);
      EnsureVisible(GetParent(combo), combo);
    }
    if (code == CBN_SELCHANGE) {
      model_.Select(row, static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
    }
    if (code == CBN_SETFOCUS || code == CBN_SELCHANGE) ShowHover();
    return true;
  }
  if (id == win32ui::kChoiceResetId && code == BN_CLICKED) {
    model_.ResetToDefaults();
    for (size_t row = 0; row < combos_.size(); ++row) {
      if (combos_[row] == nullptr) continue;
      SendMessageW(combos_[row], CB_SETCURSEL,
                   static_cast<WPARAM>(model_.Selected(static_cast<int>(row))), 0);
    }
    ShowHover();
    return true;
  }
  return false;
}

}  // namespace choices_dialog

std::optional<std::vector<int>> ShowChoicesDialog(const ChoicesDialog& description) {
  choices_dialog::ChoicesBox box(description);
  if (!box.Run(description.title)) return std::nullopt;
  return box.Result();
}

// The dialog of choices over Win32: a modal dialog box, its rows of native labels and drop-down
// lists on a panel that scrolls, the hover text under it, and its three buttons.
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
constexpr int kWheelRows = 3;
constexpr int kTabsHeight = 26;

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
  void ShowHover();
  void FocusRow();

  const ChoicesDialog& description_;
  ChoicesModel model_;
  std::vector<HWND> combos_;  // null for a heading
  std::vector<HWND> panels_;  // of each page
  HWND tabs_ = nullptr;
  HWND hover_ = nullptr;
};

void ChoicesBox::ShowHover() {
  SetWindowTextW(hover_, platform::Wide(ReplaceSubtext(model_.Hover(), "\n", "\r\n")).c_str());
}

void ChoicesBox::FocusRow() {
  if (model_.FocusRow() >= 0) SetFocus(combos_[static_cast<size_t>(model_.FocusRow())]);
}

void ChoicesBox::Build() {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int pages = PageCount(description_);
  // The tallest page sets the height; the tabs stand above the pages.
  int mostRows = 0;
  for (int page = 0; page < pages; ++page) {
    mostRows = std::max(mostRows, static_cast<int>(PageRows(description_, page).size()));
  }
  const int tabsHeight = description_.pages.empty() ? 0 : kTabsHeight;
  const DialogSize size = ChoicesDialogSize(
      kMargin * 2 + mostRows * kRowHeight + tabsHeight, kBelowHeight,
      {static_cast<int>(work.right - work.left), static_cast<int>(work.bottom - work.top)});
  SetClientSize(size.width, size.height);

  const int panelHeight = size.height - kBelowHeight + kMargin - tabsHeight;
  if (tabsHeight > 0) {
    tabs_ = Child(Box(), WC_TABCONTROLW, Text(), WS_TABSTOP, win32ui::kChoicePagesId,
                  {0, 0, size.width, tabsHeight});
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
    HWND panel =
        CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_CLIENTEDGE, kPanelClass, L"",
                        WS_CHILD | WS_VSCROLL | (page == 0 ? WS_VISIBLE : 0), 0, tabsHeight,
                        size.width, panelHeight, Box(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(win32ui::ChoicePanelId(page))),
                        GetModuleHandleW(nullptr), nullptr);
    panels_.push_back(panel);
    RECT panelClient;
    GetClientRect(panel, &panelClient);
    const int inner = panelClient.right - kMargin * 2;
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
      combos_[static_cast<size_t>(i)] = combo;
    }
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    kMargin * 2 + static_cast<int>(rows.size()) * kRowHeight - 1,
                    static_cast<UINT>(panelClient.bottom),
                    0,
                    0};
    SetScrollInfo(panel, SB_VERT, &info, TRUE);
  }

  const int hoverTop = tabsHeight + panelHeight + kMargin;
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

// The dialog of lists over Win32: a modal dialog box with a column per list (its label, a list
// box of its rows, a box to type an entry into with 添加, and 删除所选), the number under one of
// them with its arrows, the line that says why an entry was refused, and 确定 and 取消; above
// them the line of notice when there is one.
// Services: ShowListsDialog.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/win32/wide.h"
#include "ui/lists_dialog.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/modal_dialog.h"

// Named apart from the backend's other dialogs, which share a unity build with it.
namespace lists_dialog {

using win32ui::ModalDialog;

constexpr int kMargin = ModalDialog::kMargin;
constexpr int kColumnWidth = 200;
constexpr int kLabelHeight = 16;
constexpr int kRowsHeight = 220;
constexpr int kLineHeight = 24;
constexpr int kAddWidth = 56;
constexpr int kRemoveWidth = 88;
constexpr int kNumberWidth = 72;
constexpr int kNoticeHeight = 48;
constexpr int kTopNoticeHeight = 20;  // the line of notice above the lists, when there is one

class ListsBox final : public ModalDialog {
 public:
  explicit ListsBox(const ListsDialog& description)
      : description_(description), model_(description) {}
  ListsDialogResult Result() const { return model_.Result(); }

 private:
  void Build() override;
  bool Command(int id, int code) override;
  void ShowRows(int list);
  void AddTyped(int list);
  void RemoveSelected(int list);
  void TakeNumber();

  const ListsDialog& description_;
  ListsModel model_;
};

int ListCount(const ListsDialog& description) {
  return static_cast<int>(description.lists.size());
}

void ListsBox::ShowRows(int list) {
  HWND rows = GetDlgItem(Box(), win32ui::kListRowsId + list);
  SendMessageW(rows, LB_RESETCONTENT, 0, 0);
  for (const Text& row : model_.ShownRows(list)) {
    SendMessageW(rows, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(platform::Wide(row).c_str()));
  }
}

void ListsBox::AddTyped(int list) {
  HWND entry = GetDlgItem(Box(), win32ui::kListEntryId + list);
  const int length = GetWindowTextLengthW(entry);
  std::wstring typed(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(entry, typed.data(), length + 1);
  typed.resize(static_cast<size_t>(length));
  if (model_.Add(list, platform::FromWide(typed))) {
    SetWindowTextW(entry, L"");
    ShowRows(list);
    HWND rows = GetDlgItem(Box(), win32ui::kListRowsId + list);
    SendMessageW(rows, LB_SETTOPINDEX, SendMessageW(rows, LB_GETCOUNT, 0, 0) - 1, 0);
  }
  SetDlgItemTextW(Box(), win32ui::kListNoticeId, platform::Wide(model_.Notice()).c_str());
}

void ListsBox::RemoveSelected(int list) {
  HWND rows = GetDlgItem(Box(), win32ui::kListRowsId + list);
  const LRESULT count = SendMessageW(rows, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return;
  std::vector<int> selected(static_cast<size_t>(count));
  SendMessageW(rows, LB_GETSELITEMS, static_cast<WPARAM>(count),
               reinterpret_cast<LPARAM>(selected.data()));
  model_.Remove(list, selected);
  ShowRows(list);
}

void ListsBox::TakeNumber() {
  if (description_.numberLabel.empty()) return;
  BOOL read = FALSE;
  const UINT number = GetDlgItemInt(Box(), win32ui::kListNumberId, &read, FALSE);
  if (read) model_.SetNumber(static_cast<int>(std::min<UINT>(number, 0x7FFFFFFF)));
}

void ListsBox::Build() {
  const int lists = ListCount(description_);
  const int width = kMargin + lists * (kColumnWidth + kMargin);
  const int top = description_.topNotice.empty() ? 0 : kTopNoticeHeight;
  const int rowsTop = top + kMargin + kLabelHeight + 4;
  const int entryTop = rowsTop + kRowsHeight + kMargin;
  const int removeTop = entryTop + kLineHeight + 4;
  const int numberTop = removeTop + kLineHeight + kMargin;
  const int noticeTop = numberTop + kLineHeight + kMargin;
  const int height = noticeTop + kNoticeHeight + kMargin + ModalDialog::kButtonHeight + kMargin;
  SetClientSize(width, height);
  if (top > 0) {
    Child(Box(), WC_STATICW, description_.topNotice,
          SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE | SS_ENDELLIPSIS, win32ui::kListTopNoticeId,
          {kMargin, kMargin / 2, width - kMargin, top + kMargin / 2});
  }
  for (int list = 0; list < lists; ++list) {
    const int left = kMargin + list * (kColumnWidth + kMargin);
    const int right = left + kColumnWidth;
    Child(Box(), WC_STATICW, description_.lists[static_cast<size_t>(list)].label,
          SS_LEFT | SS_NOPREFIX, win32ui::kListLabelId + list,
          {left, top + kMargin, right, top + kMargin + kLabelHeight}, true);
    Child(Box(), WC_LISTBOXW, Text(),
          LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
          win32ui::kListRowsId + list, {left, rowsTop, right, rowsTop + kRowsHeight}, false,
          WS_EX_CLIENTEDGE);
    ShowRows(list);
    Child(Box(), WC_EDITW, Text(), ES_AUTOHSCROLL | WS_TABSTOP, win32ui::kListEntryId + list,
          {left, entryTop, right - kAddWidth - 4, entryTop + kLineHeight}, false, WS_EX_CLIENTEDGE);
    Child(Box(), WC_BUTTONW, kAddEntryCaption, BS_PUSHBUTTON | WS_TABSTOP,
          win32ui::kListAddId + list, {right - kAddWidth, entryTop, right, entryTop + kLineHeight});
    Child(Box(), WC_BUTTONW, kRemoveEntriesCaption, BS_PUSHBUTTON | WS_TABSTOP,
          win32ui::kListRemoveId + list,
          {left, removeTop, left + kRemoveWidth, removeTop + kLineHeight});
    if (!description_.numberLabel.empty() && list == description_.numberList) {
      Child(Box(), WC_STATICW, description_.numberLabel, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE,
            win32ui::kListNumberLabelId,
            {left, numberTop, right - kNumberWidth - 4, numberTop + kLineHeight});
      HWND number = Child(Box(), WC_EDITW, IntToText(model_.Number()),
                          ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, win32ui::kListNumberId,
                          {right - kNumberWidth, numberTop, right, numberTop + kLineHeight}, false,
                          WS_EX_CLIENTEDGE);
      HWND arrows = Child(Box(), UPDOWN_CLASSW, Text(),
                          UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                          win32ui::kListNumberArrowsId, {0, 0, 0, 0});
      SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(number), 0);
      SendMessageW(arrows, UDM_SETRANGE32, 0, description_.numberMax);
      SendMessageW(arrows, UDM_SETPOS32, 0, model_.Number());
    }
  }
  Child(Box(), WC_STATICW, Text(), SS_LEFT | SS_NOPREFIX, win32ui::kListNoticeId,
        {kMargin, noticeTop, width - kMargin, noticeTop + kNoticeHeight});
  MakeButtonRow({{"确定", IDOK, false}, {"取消", IDCANCEL, false}});
  // The first list's box starts with the focus: an ID is typed first.
  if (lists > 0) SetFocus(GetDlgItem(Box(), win32ui::kListEntryId));
}

bool ListsBox::Command(int id, int code) {
  const int lists = ListCount(description_);
  if (id >= win32ui::kListAddId && id < win32ui::kListAddId + lists && code == BN_CLICKED) {
    AddTyped(id - win32ui::kListAddId);
    return true;
  }
  if (id >= win32ui::kListRemoveId && id < win32ui::kListRemoveId + lists && code == BN_CLICKED) {
    RemoveSelected(id - win32ui::kListRemoveId);
    return true;
  }
  if (id == IDOK) {
    // Enter in a list's box adds what it holds; the dialog stays open.
    const int focused = GetDlgCtrlID(GetFocus());
    if (focused >= win32ui::kListEntryId && focused < win32ui::kListEntryId + lists &&
        GetParent(GetFocus()) == Box()) {
      AddTyped(focused - win32ui::kListEntryId);
      return true;
    }
    TakeNumber();
  }
  return false;
}

}  // namespace lists_dialog

std::optional<ListsDialogResult> ShowListsDialog(const ListsDialog& description) {
  lists_dialog::ListsBox box(description);
  if (!box.Run(description.title)) return std::nullopt;
  return box.Result();
}

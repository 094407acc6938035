// The form's controls and the report list of the main window over Win32 and the common controls'
// list view, by control name.
// Services: GetControlText, SetControlText, SetControlEnabled, GetChecked, SetChecked,
// GetComboSelection, GetComboItemText, SetComboSelection, InsertListItem, ClearListItems,
// GetListItemCount, SetListItemText, GetListItemText, GetListItemChecked, SetListItemChecked,
// SetListItemHover, GetListSelection, FitListColumns.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include "ui/controls.h"
#include "ui/win32/win32ui.h"

namespace {

int ColumnCount(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  return header == nullptr ? 0 : static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

// The list, when the row and column name a cell of it.
HWND CellList(const Text& name, int row, int column) {
  HWND list = win32ui::Control(name);
  if (list == nullptr || row < 0 || column < 0) return nullptr;
  if (row >= static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0))) return nullptr;
  if (column >= ColumnCount(list)) return nullptr;
  return list;
}

}  // namespace

int InsertListItem(const Text& name) {
  HWND list = win32ui::Control(name);
  if (list == nullptr) return -1;
  wchar_t empty[] = L"";
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = empty;
  return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void ClearListItems(const Text& name) {
  if (HWND list = win32ui::Control(name)) {
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    win32ui::ForgetRowHovers(list);
  }
}

int GetListItemCount(const Text& name) {
  HWND list = win32ui::Control(name);
  return list == nullptr ? 0 : static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

void SetListItemText(const Text& name, int row, int column, const Text& text) {
  HWND list = CellList(name, row, column);
  if (list == nullptr) return;
  std::wstring wide = platform::Wide(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

Text GetListItemText(const Text& name, int row, int column) {
  HWND list = CellList(name, row, column);
  if (list == nullptr) return Text();
  // The list copies at most the buffer's size less one; a full buffer may mean more text.
  for (size_t size = 256;; size *= 2) {
    std::wstring buffer(size, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(size);
    const LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                        reinterpret_cast<LPARAM>(&item));
    if (length < 0) return Text();
    if (static_cast<size_t>(length) < size - 1 || size >= (1u << 20)) {
      return platform::FromWide(buffer.data(), static_cast<size_t>(length));
    }
  }
}

bool GetListItemChecked(const Text& name, int row) {
  HWND list = CellList(name, row, 0);
  if (list == nullptr) return false;
  const LRESULT state =
      SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
  // The state image counts from 1 here: 1 unchecked, 2 checked.
  return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void SetListItemChecked(const Text& name, int row, bool checked) {
  HWND list = CellList(name, row, 0);
  if (list == nullptr) return;
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void SetListItemHover(const Text& name, int row, const Text& text) {
  if (HWND list = CellList(name, row, 0)) win32ui::SetRowHover(list, row, text);
}

int GetListSelection(const Text& name) {
  HWND list = win32ui::Control(name);
  if (list == nullptr) return -1;
  return static_cast<int>(
      SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void FitListColumns(const Text& name) {
  HWND list = win32ui::Control(name);
  if (list == nullptr) return;
  const int columns = ColumnCount(list);
  for (int column = 1; column + 1 < columns; ++column) {
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                 MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
  }
  // The last column takes what room is left.
  if (columns > 0) {
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(columns - 1),
                 MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
  }
}

Text GetControlText(const Text& name) {
  HWND control = win32ui::Control(name);
  if (control == nullptr) return Text();
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
  return length > 0 ? platform::FromWide(text.data(), static_cast<size_t>(length)) : Text();
}

void SetControlText(const Text& name, const Text& text) {
  if (HWND control = win32ui::Control(name)) SetWindowTextW(control, platform::Wide(text).c_str());
}

void SetControlEnabled(const Text& name, bool enabled) {
  if (HWND control = win32ui::Control(name)) EnableWindow(control, enabled ? TRUE : FALSE);
}

int GetChecked(const Text& name) {
  HWND control = win32ui::Control(name);
  if (control == nullptr) return 0;
  return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void SetChecked(const Text& name, int checked) {
  if (HWND control = win32ui::Control(name)) {
    SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

int GetComboSelection(const Text& name) {
  HWND control = win32ui::Control(name);
  if (control == nullptr) return -1;
  const LRESULT selection = SendMessageW(control, CB_GETCURSEL, 0, 0);
  return selection == CB_ERR ? -1 : static_cast<int>(selection);
}

Text GetComboItemText(const Text& name, int index) {
  HWND control = win32ui::Control(name);
  if (control == nullptr || index < 0) return Text();
  const LRESULT length = SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length <= 0) return Text();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  return copied > 0 ? platform::FromWide(text.data(), static_cast<size_t>(copied)) : Text();
}

void SetComboSelection(const Text& name, int index) {
  if (HWND control = win32ui::Control(name)) {
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

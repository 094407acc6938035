// The mod list's operations on the real list view.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include "backend_fixture.h"
#include "ui/controls.h"

namespace {

void Tick(HWND list, int row, bool checked) {
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

TEST_F(Win32WindowTest, RowsAreAppendedUncheckedAndKeepTheirOrder) {
  const Text names[] = {"乙模组", "Alpha", "甲模组"};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(InsertListItem(kModList), row);
    SetListItemText(kModList, row, 0, IntToText(row + 1));
    SetListItemText(kModList, row, 1, names[row]);
    SetListItemText(kModList, row, 2, "D:\\游戏\\mods\\m" + IntToText(row) + "\\modinfo.lua");
  }
  EXPECT_EQ(GetListItemCount(kModList), 3);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(GetListItemText(kModList, row, 0), IntToText(row + 1));
    EXPECT_EQ(GetListItemText(kModList, row, 1), names[row]);
    EXPECT_EQ(GetListItemText(kModList, row, 2),
              "D:\\游戏\\mods\\m" + IntToText(row) + "\\modinfo.lua");
    EXPECT_FALSE(GetListItemChecked(kModList, row));
  }
  // The list itself shows the texts in UTF-16.
  wchar_t shown[64] = {};
  LVITEMW item{};
  item.iSubItem = 1;
  item.pszText = shown;
  item.cchTextMax = 64;
  SendMessageW(Control(kModList), LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(std::wstring(shown), L"乙模组");
}

TEST_F(Win32WindowTest, TickedRowsReadAsChecked) {
  for (int row = 0; row < 3; ++row) InsertListItem(kModList);
  HWND list = Control(kModList);
  Tick(list, 1, true);
  EXPECT_FALSE(GetListItemChecked(kModList, 0));
  EXPECT_TRUE(GetListItemChecked(kModList, 1));
  EXPECT_FALSE(GetListItemChecked(kModList, 2));
  Tick(list, 1, false);
  EXPECT_FALSE(GetListItemChecked(kModList, 1));
  EXPECT_FALSE(GetListItemChecked(kModList, 3));
  EXPECT_FALSE(GetListItemChecked(kModList, -1));
}

TEST_F(Win32WindowTest, CellTextsOfAnyLengthAndCellsOutsideTheList) {
  InsertListItem(kModList);
  const Text longPath = "C:\\" + Text(600, 'x') + "\\饥荒\\modinfo.lua";
  SetListItemText(kModList, 0, 2, longPath);
  EXPECT_EQ(GetListItemText(kModList, 0, 2), longPath);
  const Text fourByte = "\x95\x32\x82\x36 mod";
  SetListItemText(kModList, 0, 1, fourByte);
  EXPECT_EQ(GetListItemText(kModList, 0, 1), fourByte);

  SetListItemText(kModList, 1, 0, "x");
  SetListItemText(kModList, 0, 5, "x");
  SetListItemText(kModList, -1, 0, "x");
  EXPECT_EQ(GetListItemCount(kModList), 1);
  EXPECT_EQ(GetListItemText(kModList, 1, 0), "");
  EXPECT_EQ(GetListItemText(kModList, 0, 5), "");
  EXPECT_EQ(GetListItemText(kModList, 0, -1), "");
  EXPECT_EQ(GetListItemText(kModList, 0, 0), "");
}

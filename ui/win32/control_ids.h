// Control identifiers of the Win32 main window: the first control of the layout table gets
// kFirstControlId, each next one the next number. Tests find the real controls by them.
#pragma once

namespace win32ui {

// Above IDOK and IDCANCEL, which the dialog-key handling sends for Enter and Esc.
constexpr int kFirstControlId = 1000;

// The dialog of choices: the scrolling panel of each page (see ChoicePanelId), the tabs of its
// pages, the hover text under them, 恢复默认, and for row i the drop-down list kChoiceRowId + i
// and the label (or heading) kChoiceLabelId + i. 确定 and 取消 are IDOK and IDCANCEL.
constexpr int kChoicePanelId = 1900;
constexpr int kChoiceHoverId = 1901;
constexpr int kChoiceResetId = 1902;
constexpr int kChoicePagesId = 1903;
// The line of notice above the rows.
constexpr int kChoiceTopNoticeId = 1904;
constexpr int ChoicePanelId(int page) {
  return page == 0 ? kChoicePanelId : 1970 + page;
}
// The dialog of lists: the line that says why an entry was refused, the number with its label
// and its arrows, and for list i its label kListLabelId + i, its rows kListRowsId + i, the box to
// type into kListEntryId + i, 添加 kListAddId + i and 删除所选 kListRemoveId + i.
constexpr int kListNoticeId = 1910;
constexpr int kListNumberId = 1911;
constexpr int kListNumberLabelId = 1912;
constexpr int kListNumberArrowsId = 1913;
// The line of notice above the lists.
constexpr int kListTopNoticeId = 1914;
constexpr int kListLabelId = 1920;
constexpr int kListRowsId = 1930;
constexpr int kListEntryId = 1940;
constexpr int kListAddId = 1950;
constexpr int kListRemoveId = 1960;
// The log dialog: the tabs of its pages, the verdict, the findings, the selected finding's detail,
// the line over the log, the log, and the button that opens the log's folder. 关闭 is IDCANCEL.
constexpr int kLogPagesId = 1880;
constexpr int kLogVerdictId = 1881;
constexpr int kLogFindingsId = 1882;
constexpr int kLogDetailId = 1883;
constexpr int kLogNoteId = 1884;
constexpr int kLogTextId = 1885;
constexpr int kLogFolderId = 1886;
constexpr int kChoiceRowId = 2000;
constexpr int kChoiceLabelId = 12000;

}  // namespace win32ui

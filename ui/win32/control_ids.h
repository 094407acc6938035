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
constexpr int ChoicePanelId(int page) {
  return page == 0 ? kChoicePanelId : 1910 + page;
}
constexpr int kChoiceRowId = 2000;
constexpr int kChoiceLabelId = 12000;

}  // namespace win32ui

// The wheel over the dialog of choices: a touchpad's small deltas add up to rows in the user's
// lines per notch, and a closed drop-down under the pointer hands the wheel to the panel instead of
// changing its choice unseen.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <thread>

#include "backend_fixture.h"
#include "core/text.h"
#include "ui/choices_dialog.h"
#include "ui/win32/control_ids.h"

namespace {

int ScrollPosition(HWND panel) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  GetScrollInfo(panel, SB_VERT, &info);
  return info.nPos;
}

}  // namespace

TEST_F(Win32WindowTest, TheOptionsPanelScrollsBySummedWheelDeltasAndClosedDropDownsPassThemOn) {
  ChoicesDialog dialog{"许多选项", {}};
  for (int i = 1; i <= 80; ++i) {
    dialog.rows.push_back({"选项 " + IntToText(i), {"开", "关", "自动"}, {}, "", 0, 0, false});
  }
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ASSERT_GT(lines, 0u);
  ASSERT_NE(lines, static_cast<UINT>(WHEEL_PAGESCROLL));
  struct {
    int rowPixels = 0;
    int afterOne = -1;
    int afterThree = -1;
    int afterDropDown = -1;
    int choice = -1;
  } seen;
  std::thread user([&seen] {
    HWND shown = nullptr;
    if (!WaitUntil([&] {
          shown = FindTopLevel(GetCurrentProcessId(), L"#32770", L"许多选项");
          return shown != nullptr && IsWindowVisible(shown);
        })) {
      return;
    }
    HWND panel = GetDlgItem(shown, win32ui::ChoicePanelId(0));
    RECT first, second;
    GetWindowRect(GetDlgItem(panel, win32ui::kChoiceRowId), &first);
    GetWindowRect(GetDlgItem(panel, win32ui::kChoiceRowId + 1), &second);
    seen.rowPixels = second.top - first.top;
    // A touchpad's turn down: a third of a notch each.
    const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-40));
    SendMessageW(panel, WM_MOUSEWHEEL, down, 0);
    seen.afterOne = ScrollPosition(panel);
    SendMessageW(panel, WM_MOUSEWHEEL, down, 0);
    SendMessageW(panel, WM_MOUSEWHEEL, down, 0);
    seen.afterThree = ScrollPosition(panel);
    // The same turn over a closed drop-down.
    HWND combo = GetDlgItem(panel, win32ui::kChoiceRowId + 10);
    for (int i = 0; i < 3; ++i) SendMessageW(combo, WM_MOUSEWHEEL, down, 0);
    seen.afterDropDown = ScrollPosition(panel);
    seen.choice = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    PostMessageW(GetDlgItem(shown, IDCANCEL), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(ShowChoicesDialog(dialog), std::nullopt);
  user.join();
  ASSERT_GT(seen.rowPixels, 0);
  // A notch is the user's lines per notch, a row each; a third of one is a third of those rows.
  EXPECT_EQ(seen.afterOne, static_cast<int>(lines) / 3 * seen.rowPixels);
  EXPECT_EQ(seen.afterThree, static_cast<int>(lines) * seen.rowPixels);
  EXPECT_EQ(seen.afterDropDown, 2 * static_cast<int>(lines) * seen.rowPixels);
  EXPECT_EQ(seen.choice, 0) << "the closed drop-down kept its choice";
}

// Clicks reaching their handlers, Tab and Esc through the message loop, and ProcessEvents.
#include <string>
#include <vector>

#include "backend_fixture.h"
#include "ui/controls.h"
#include "ui/window_system.h"

namespace {

std::vector<std::string> clicks;

void RecordWilderness() {
  clicks.push_back("荒野模式=" + std::to_string(GetChecked(kWildernessRadio)) +
                   ",生存模式=" + std::to_string(GetChecked(kSurvivalRadio)));
}
void RecordGenerate() {
  clicks.push_back("生成存档");
}

// A hidden window that counts the WM_APP messages dispatched to it.
int appMessages = 0;
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) ++appMessages;
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND CountingWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TamberlodeTestCounter";
  RegisterClassW(&windowClass);
  return CreateWindowW(L"TamberlodeTestCounter", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                       GetModuleHandleW(nullptr), nullptr);
}

void PressKey(WPARAM key) {
  PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
  PostMessageW(GetFocus(), WM_KEYUP, key, 1 | (3u << 30));
  ProcessEvents();
}

}  // namespace

TEST_F(Win32WindowTest, ClicksReachTheBoundHandlersAlsoFromInsideTheFrame) {
  clicks.clear();
  BindClick(kWildernessRadio, RecordWilderness);
  BindClick(kGenerateButton, RecordGenerate);
  ShowAndActivate();
  SendMessageW(Control(kWildernessRadio), BM_CLICK, 0, 0);
  SendMessageW(Control(kGenerateButton), BM_CLICK, 0, 0);
  // Unbound controls do nothing but their own change.
  SendMessageW(Control(kEndlessRadio), BM_CLICK, 0, 0);
  SendMessageW(Control(kPvpCheck), BM_CLICK, 0, 0);
  ProcessEvents();
  EXPECT_EQ(clicks, (std::vector<std::string>{"荒野模式=1,生存模式=0", "生成存档"}));
  EXPECT_EQ(GetChecked(kEndlessRadio), 1);
  EXPECT_EQ(GetChecked(kWildernessRadio), 0);
  EXPECT_EQ(GetChecked(kPvpCheck), 1);
}

TEST_F(Win32WindowTest, TabVisitsTheTabStopsInTableOrderAndSkipsTheDisabledRadio) {
  ShowAndActivate();
  // The first tab stop has the focus when the window becomes active.
  ASSERT_EQ(GetFocus(), Control(kModList));
  const Text order[] = {kPlayersCombo, kPvpCheck,        kConsoleCheck,  kSurvivalRadio,
                        kEndlessRadio, kWildernessRadio, kOptionsButton, kServerOnlyCheck,
                        kWorldButton,  kPlayersButton,   kLogButton,     kServerModsSetupCheck,
                        kModList};
  for (const Text& next : order) {
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Control(next)) << next;
  }
}

TEST_F(Win32WindowTest, EscClosesTheWindowAndEndsTheMessageLoop) {
  ShowAndActivate();
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(Window()));
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  RunMessageLoop();  // takes the quit message and returns
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  EXPECT_EQ(GetControlText(kTokenEdit), "");
}

TEST_F(Win32WindowTest, EscInAnOpenDropDownClosesOnlyTheDropDown) {
  ShowAndActivate();
  HWND combo = Control(kPlayersCombo);
  SetFocus(combo);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(IsWindow(Window()));
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(Win32WindowTest, ProcessEventsHandlesWaitingMessagesButLeavesTheQuitMessage) {
  HWND counter = CountingWindow();
  ASSERT_NE(counter, nullptr);
  appMessages = 0;
  ProcessEvents();  // an empty queue returns at once
  PostMessageW(counter, WM_APP, 0, 0);
  PostMessageW(counter, WM_APP, 0, 0);
  PostQuitMessage(7);
  ProcessEvents();
  EXPECT_EQ(appMessages, 2);
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
  DestroyWindow(counter);
}

// The message box and the folder picker, answered from a helper thread as a user would.
#include "ui/dialogs.h"

#include <shlobj.h>

#include <atomic>
#include <functional>
#include <thread>

#include "backend_fixture.h"
#include "tests/support/test_support.h"
#include "tests/ui/win32/support/folder_picker.h"
#include "ui/controls.h"

namespace {

// What the helper saw of a dialog while it was open.
struct Seen {
  bool found = false;
  std::wstring title;
  std::wstring text;
  HWND owner = nullptr;
  bool mainWindowEnabled = true;
};

// Waits in a helper thread for a dialog of this process whose static text or title matches,
// records it, then acts on it.
class DialogAnswer {
 public:
  DialogAnswer(HWND mainWindow, std::function<bool(HWND)> matches, std::function<void(HWND)> act)
      : thread_([=, this] {
          HWND dialog = nullptr;
          seen_.found = WaitUntil([&] {
            dialog = FindTopLevel(GetCurrentProcessId(), L"#32770", nullptr);
            return dialog != nullptr && matches(dialog);
          });
          if (!seen_.found) return;
          seen_.title = WindowText(dialog);
          seen_.owner = GetWindow(dialog, GW_OWNER);
          seen_.mainWindowEnabled = IsWindowEnabled(mainWindow) != 0;
          // The message is the box's only static text.
          if (HWND message = FindFirstOfClass(dialog, L"Static", true))
            seen_.text = WindowText(message);
          act(dialog);
        }) {}
  ~DialogAnswer() { Join(); }

  const Seen& Result() {
    Join();
    return seen_;
  }

 private:
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  Seen seen_;
  std::thread thread_;
};

void Press(HWND dialog, int id) {
  PostMessageW(FindDescendantById(dialog, id), BM_CLICK, 0, 0);
}

bool AnyDialog(HWND) {
  return true;
}

// Esc as the user presses it in the control with the focus.
void PressEsc() {
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
  PostMessageW(GetFocus(), WM_KEYUP, VK_ESCAPE, 1 | (3u << 30));
  ProcessEvents();
}

}  // namespace

TEST_F(Win32WindowTest, MessageBoxShowsTheDefaultTitleAndReturnsTheButtonPressed) {
  const struct {
    Text text;
    MessageButtons buttons;
    Text title;
    bool owned;
    const wchar_t* shownTitle;
    int press;
    MessageAnswer result;
  } cases[] = {
      {"创建存档完成，路径：C:\\文档\\Klei", MessageButtons::Ok, "", false, L"信息：", IDOK,
       MessageAnswer::Ok},
      {"请选择", MessageButtons::Ok, "", true, L"信息：", IDOK, MessageAnswer::Ok},
      {"继续？", MessageButtons::YesNo, "问题", true, L"问题", IDNO, MessageAnswer::No},
      {"继续？", MessageButtons::OkCancel, "", false, L"信息：", IDCANCEL, MessageAnswer::Cancel},
      {"重试？", MessageButtons::AbortRetryIgnore, "", false, L"信息：", IDRETRY,
       MessageAnswer::Retry},
  };
  ShowAndActivate();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const int press = c.press;
    DialogAnswer answer(Window(), AnyDialog, [press](HWND box) { Press(box, press); });
    EXPECT_EQ(ShowMessage(c.text, c.buttons, c.title, c.owned), c.result);
    const Seen& seen = answer.Result();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.title, c.shownTitle);
    EXPECT_EQ(seen.text, platform::Wide(c.text));
    EXPECT_EQ(seen.owner, c.owned ? Window() : nullptr);
    // Task-modal: the main window cannot be used while the box is open, owner or not.
    EXPECT_FALSE(seen.mainWindowEnabled);
    EXPECT_TRUE(IsWindowEnabled(Window()));
  }
}

TEST_F(Win32WindowTest, FolderPickerReturnsTheChosenFolderOrNothingAndRestoresTheWindow) {
  TempFolder temporary;
  const Text folder = temporary / "饥荒 服务器";
  MakeTestFolders(folder);
  const std::wstring title = platform::Wide("请选择饥荒联机版游戏根目录：");
  ShowAndActivate();
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    DialogAnswer answer(
        Window(),
        [&](HWND dialog) { return FindFolderPicker(GetCurrentProcessId(), title) == dialog; },
        [&](HWND dialog) {
          if (!accept) return Press(dialog, IDCANCEL);
          // A picker without a name box cancels, so the test fails instead of waiting.
          Press(dialog, TypeInFolderPicker(dialog, platform::Wide(folder)) ? IDOK : IDCANCEL);
        });
    EXPECT_EQ(BrowseForFolder("请选择饥荒联机版游戏根目录："), accept ? folder : Text());
    const Seen& seen = answer.Result();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.owner, Window());
    EXPECT_FALSE(seen.mainWindowEnabled);
    EXPECT_TRUE(IsWindowEnabled(Window()));
    EXPECT_EQ(GetActiveWindow(), Window());
  }
}

// The picker opens at the start folder, or the nearest folder above it that is there: a name
// typed alone is a folder in the one it shows.
TEST_F(Win32WindowTest, FolderPickerOpensAtTheStartFolderOrTheNearestOneAboveIt) {
  TempFolder temporary;
  MakeTestFolders(temporary / "游戏\\子文件夹");
  const std::wstring title = platform::Wide("请选择饥荒联机版游戏根目录：");
  ShowAndActivate();
  for (const Text& start : {temporary / "游戏", temporary / "游戏\\不在这里\\也不在"}) {
    SCOPED_TRACE(start);
    DialogAnswer answer(
        Window(),
        [&](HWND dialog) { return FindFolderPicker(GetCurrentProcessId(), title) == dialog; },
        [&](HWND dialog) {
          Press(dialog, TypeInFolderPicker(dialog, L"子文件夹") ? IDOK : IDCANCEL);
        });
    EXPECT_EQ(BrowseForFolder("请选择饥荒联机版游戏根目录：", start), temporary / "游戏\\子文件夹");
    ASSERT_TRUE(answer.Result().found);
  }
}

TEST_F(Win32WindowTest, EscWithTypedTextAsksBeforeTheFormIsLost) {
  ShowAndActivate();
  SetControlText(kNameEdit, "我的服务器");
  HWND edit = Control(kNameEdit);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 5, 5);  // the caret after the text, as a click there puts it
  SendMessageW(edit, WM_CHAR, L'!', 1);
  ASSERT_EQ(GetControlText(kNameEdit), "我的服务器!");
  ASSERT_NE(SendMessageW(edit, EM_GETMODIFY, 0, 0), 0);
  for (const int press : {IDNO, IDYES}) {
    SCOPED_TRACE(press);
    DialogAnswer answer(Window(), AnyDialog, [press](HWND box) { Press(box, press); });
    PressEsc();
    const Seen& seen = answer.Result();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, L"放弃修改并退出？");
    EXPECT_EQ(seen.owner, Window());
    if (press == IDNO) {
      ASSERT_TRUE(IsWindow(Window()));
      EXPECT_EQ(GetControlText(kNameEdit), "我的服务器!");
    }
  }
  EXPECT_FALSE(IsWindow(Window()));
}

TEST_F(Win32WindowTest, EscClosesAtOnceWhenOnlyTheProgramFilledTheForm) {
  ShowAndActivate();
  for (const Text& edit : {kTokenEdit, kNameEdit, kDescriptionEdit, kPasswordEdit}) {
    SetControlText(edit, "程序填写的");
  }
  SetFocus(Control(kNameEdit));
  // Answers a question that should not come, so the test fails instead of waiting on it.
  std::atomic<bool> closed{false};
  bool asked = false;
  std::thread watcher([&] {
    WaitUntil([&] {
      if (HWND box = FindTopLevel(GetCurrentProcessId(), L"#32770", nullptr)) {
        asked = true;
        Press(box, IDYES);
        return true;
      }
      return closed.load();
    });
  });
  PressEsc();
  closed = true;
  watcher.join();
  EXPECT_FALSE(asked);
  EXPECT_FALSE(IsWindow(Window()));
}

// The message box and the folder picker, answered from a helper thread as a user would.
#include "ui/dialogs.h"

#include <shlobj.h>

#include <functional>
#include <thread>

#include "backend_fixture.h"
#include "tests/support/test_support.h"
#include "tests/ui/win32/support/folder_picker.h"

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
          // Wine's picker has no edit box to type into, so the folder is chosen in its tree; a
          // folder that cannot be chosen cancels, so the test fails instead of waiting.
          const bool chosen =
              ChooseInFolderPicker(dialog, GetCurrentProcess(), platform::Wide(folder));
          Press(dialog, chosen ? IDOK : IDCANCEL);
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

// 此电脑, a library or a network server has no path: choosing one is no answer, and the picker
// asks again (on Windows a network server can be chosen even though only folders are offered).
TEST_F(Win32WindowTest, FolderPickerAsksAgainWhenTheChoiceHasNoPath) {
  TempFolder temporary;
  const Text folder = temporary / "服务器";
  MakeTestFolders(folder);
  const std::wstring title = platform::Wide("请选择饥荒联机版游戏根目录：");
  PIDLIST_ABSOLUTE computer = nullptr;
  ASSERT_TRUE(SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer)));
  ShowAndActivate();
  bool okOffered = true;
  HWND first = nullptr;
  DialogAnswer answer(
      Window(),
      [&](HWND dialog) { return FindFolderPicker(GetCurrentProcessId(), title) == dialog; },
      [&](HWND dialog) {
        first = dialog;
        SendMessageW(dialog, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(computer));
        okOffered = IsWindowEnabled(FindDescendantById(dialog, IDOK)) != 0;
        // Chosen anyway, as the enabled button of a network server lets a user do.
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        HWND again = nullptr;
        const bool asked = WaitUntil([&] {
          again = FindFolderPicker(GetCurrentProcessId(), title);
          return !IsWindow(first) && again != nullptr;
        });
        if (!asked) return;
        const bool chosen =
            ChooseInFolderPicker(again, GetCurrentProcess(), platform::Wide(folder));
        Press(again, chosen ? IDOK : IDCANCEL);
      });
  EXPECT_EQ(BrowseForFolder("请选择饥荒联机版游戏根目录："), folder);
  ASSERT_TRUE(answer.Result().found);
  EXPECT_FALSE(okOffered) << "only folders of the file system can be chosen";
  EXPECT_TRUE(IsWindowEnabled(Window()));
  CoTaskMemFree(computer);
}

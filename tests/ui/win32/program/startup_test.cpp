// Start-up of the real program: the folder questions with the real picker and message box.
#include <windows.h>
// windows.h first.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/settings.h"
#include "tests/support/test_support.h"
#include "tests/ui/win32/program/run_folder.h"
#include "tests/ui/win32/support/child_process.h"
#include "tests/ui/win32/support/folder_picker.h"
#include "tests/ui/win32/support/windows_of.h"

namespace {

const std::wstring kPickerTitle = L"请选择饥荒联机版游戏根目录：";

void Press(HWND dialog, int id) {
  PostMessageW(FindDescendantById(dialog, id), BM_CLICK, 0, 0);
}

}  // namespace

TEST(ProgramStartup, WithoutSettingsThePickerAppearsAndCancellingEndsTheProgramWithCode0) {
  RunFolder folder;
  // Started from elsewhere: the program finds its settings beside its executable.
  ChildProcess program(platform::Wide(folder.Program()), platform::Wide(folder.Root()));
  ASSERT_TRUE(program.Started());
  HWND picker = nullptr;
  ASSERT_TRUE(
      WaitUntil([&] { return (picker = FindFolderPicker(program.Id(), kPickerTitle)) != nullptr; },
                program.Handle()));
  // The main window exists but stays hidden while the folders are settled.
  HWND window = FindTopLevelAnyState(program.Id(), L"Tamberlode");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(GetWindow(picker, GW_OWNER), nullptr);

  Press(picker, IDCANCEL);
  EXPECT_EQ(program.WaitForExit(), 0);
  EXPECT_FALSE(TestPathExists(folder.Settings()));
}

TEST(ProgramStartup, AMissingServerFolderIsAskedForAfterAMessageAndSaved) {
  RunFolder folder;
  folder.WriteSettings(true, false, "wineclusterkey");
  ChildProcess program(platform::Wide(folder.Program()), platform::Wide(folder.Root()));
  ASSERT_TRUE(program.Started());

  HWND box = WaitForTopLevel(program.Id(), L"#32770", L"信息：", program.Handle());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(FindFirstOfClass(box, L"Static", true)),
            L"请选择《饥荒联机版专用服务器》游戏根目录，非《饥荒：联机版》目录，选错会导致程序无"
            L"法使用。");
  HWND window = FindTopLevelAnyState(program.Id(), L"Tamberlode");
  EXPECT_EQ(GetWindow(box, GW_OWNER), window);
  Press(box, IDOK);

  HWND picker = nullptr;
  ASSERT_TRUE(
      WaitUntil([&] { return (picker = FindFolderPicker(program.Id(), kPickerTitle)) != nullptr; },
                program.Handle()));
  ASSERT_TRUE(TypeInFolderPicker(picker, platform::Wide(folder.Server())));
  Press(picker, IDOK);

  ASSERT_NE(WaitForTopLevel(program.Id(), nullptr, L"Tamberlode", program.Handle()), nullptr);
  EXPECT_EQ(ReadSetting(folder.Settings(), "1", "2"), folder.Server());
  EXPECT_EQ(ReadSetting(folder.Settings(), "1", "1"), folder.Client());
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(ProgramStartup, ASettingsFileItCannotReadIsNamedAndLeftAsItIs) {
  RunFolder folder;
  // Saved as UTF-16 without a byte-order mark: no encoding the program reads.
  const std::string bytes(
      "[\0"
      "1\0]\0\r\0\n\0",
      10);
  WriteTestFile(folder.Settings(), bytes);
  ChildProcess program(platform::Wide(folder.Program()), platform::Wide(folder.Root()));
  ASSERT_TRUE(program.Started());

  HWND box = WaitForTopLevel(program.Id(), L"#32770", L"信息：", program.Handle());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(
      WindowText(FindFirstOfClass(box, L"Static", true)),
      platform::Wide("无法读取设置文件：" + folder.Settings() +
                     "\r\n它不是本程序能读的文本。请用记事本把它以 UTF-8 编码另存一次；"
                     "或者删除它，下次启动时程序会重新询问两个文件夹。\r\n该文件没有被改动。"));
  Press(box, IDOK);
  EXPECT_EQ(program.WaitForExit(), 0);
  EXPECT_EQ(ReadTestFile(folder.Settings()), bytes);
}

// The window opens at once; a mod whose modinfo.lua cannot be opened is named once the list is
// filled, over the window, with its cause.
TEST(ProgramStartup, AModInfoThatCannotBeOpenedIsNamedOverTheWindow) {
  RunFolder folder;
  folder.WriteSettings(true, true, "wineclusterkey");
  folder.AddClientMod("readable", "Readable", true);
  MakeTestFolders(folder.Client() + "\\mods\\locked\\modinfo.lua");
  ChildProcess program(platform::Wide(folder.Program()), platform::Wide(folder.Root()));
  ASSERT_TRUE(program.Started());

  HWND box = WaitForTopLevel(program.Id(), L"#32770", L"信息：", program.Handle());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(FindFirstOfClass(box, L"Static", true)),
            platform::Wide(
                "以下模组的 modinfo.lua 无法读取，没有列出：\r\n" + folder.Client() +
                "\\mods\\locked\\modinfo.lua：无法打开它（可能被其他程序占用，或没有读取权限）"));
  HWND window = FindTopLevelAnyState(program.Id(), L"Tamberlode");
  EXPECT_EQ(GetWindow(box, GW_OWNER), window);
  EXPECT_TRUE(IsWindowVisible(window)) << "the window shows while the mods are read";
  Press(box, IDOK);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0);
}

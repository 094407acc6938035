// The real program from a fixture settings file and mods tree: the list it shows, a form filled
// in through window messages, the generate button, the message box, and the files it writes.
#include <windows.h>
// windows.h first.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <map>
#include <vector>

#include "app/main_window_layout.h"
#include "core/codepage.h"
#include "platform/files.h"
#include "tests/support/expected_cluster.h"
#include "tests/support/server_copy_folder.h"
#include "tests/ui/win32/program/run_folder.h"
#include "tests/ui/win32/support/child_process.h"
#include "tests/ui/win32/support/windows_of.h"

namespace {

void SetText(HWND control, const Text& text) {
  SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(platform::Wide(text).c_str()));
}

bool IsChecked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace

TEST(ProgramGenerate, WritesTheClusterOfTheFormAndCopiesTheTickedMods) {
  // The program copies the cluster into the documents folder: only the test prefix's, emptied of
  // the game's folder before and after.
  TestServerCopyFolder documentsFolder{Text()};
  if (!documentsFolder.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  RunFolder folder;
  folder.WriteSettings(true, true, "abcdefghijklmn");
  // Folder name -> mod name (UTF-8 in the file); the last one is not required by clients.
  const std::map<Text, std::string> listed = {
      {"workshop-1", Utf8(u8"测试模组")}, {"workshop-2", "Second Mod"}, {"模组甲", "Third"}};
  for (const auto& [modFolder, name] : listed) folder.AddClientMod(modFolder, name, true);
  folder.AddClientMod("workshop-1004", "Client Only", false);
  const std::map<Text, bool> ticked = {
      {"workshop-1", true}, {"workshop-2", true}, {"模组甲", false}};

  ChildProcess program(platform::Wide(folder.Program()), platform::Wide(folder.Root()));
  ASSERT_TRUE(program.Started());
  HWND window =
      WaitForTopLevel(program.Id(), L"TamberlodeMainWindow", L"Tamberlode", program.Handle());
  ASSERT_NE(window, nullptr);
  // The window shows before the mods are read; 完成 waits for the list.
  ASSERT_TRUE(
      WaitUntil([&] { return IsWindowEnabled(ControlOf(window, kGenerateButton)) != FALSE; }));

  // The rows of the scan, numbered in their order, in the platform's listing order.
  RemoteListView list(program.Handle(), ControlOf(window, kModList));
  ASSERT_EQ(list.RowCount(), 3);
  const Text rowFolders[] = {"workshop-1", "workshop-2", "模组甲"};
  for (int row = 0; row < 3; ++row) {
    const Text& modFolder = rowFolders[row];
    EXPECT_EQ(list.CellText(row, 0), platform::Wide(IntToText(row + 1)));
    EXPECT_EQ(list.CellText(row, kPathColumn),
              platform::Wide(folder.Client() + "\\mods\\" + modFolder + "\\modinfo.lua"));
    const std::u16string name = Utf8ToUtf16(listed.at(modFolder));
    EXPECT_EQ(list.CellText(row, 1), std::wstring(name.begin(), name.end()));
    EXPECT_FALSE(list.Checked(row));
    list.SetChecked(row, ticked.at(modFolder));
    EXPECT_EQ(list.Checked(row), ticked.at(modFolder));
  }

  SetText(ControlOf(window, kTokenEdit), "pds-g^token");
  SetText(ControlOf(window, kNameEdit), "我的服务器");
  SetText(ControlOf(window, kPasswordEdit), "pw");
  SendMessageW(ControlOf(window, kPlayersCombo), CB_SETCURSEL, 2, 0);
  HWND pvp = ControlOf(window, kPvpCheck);
  HWND wilderness = ControlOf(window, kWildernessRadio);
  PostMessageW(pvp, BM_CLICK, 0, 0);
  PostMessageW(wilderness, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(pvp) && IsChecked(wilderness); }));
  EXPECT_FALSE(IsChecked(ControlOf(window, kSurvivalRadio)));

  Text documents = TestDocumentsFolder();
  ASSERT_FALSE(documents.empty());
  if (documents.empty() || documents.back() != '\\') documents += "\\";
  const Text serverCluster = documents + "Klei\\DoNotStarveTogetherRail\\MyDediServer";
  PostMessageW(ControlOf(window, kGenerateButton), BM_CLICK, 0, 0);
  HWND box = WaitForTopLevel(program.Id(), L"#32770", L"信息：", program.Handle());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(FindFirstOfClass(box, L"Static", true)),
            platform::Wide("创建存档完成，路径：" + serverCluster));
  // The message comes once the cluster is in the documents folder.
  ExpectFullFormCluster(serverCluster);
  PostMessageW(FindFirstOfClass(box, L"Button", true), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, program.Handle()));

  // Esc closes the window, and the program ends with code 0.
  PostMessageW(ControlOf(window, kModList), WM_KEYDOWN, VK_ESCAPE, 1);
  ASSERT_EQ(program.WaitForExit(), 0);

  ExpectFullFormCluster(folder.Run() + "\\MyDediServer");
  for (const auto& [modFolder, isTicked] : ticked) {
    const Text source = folder.Client() + "\\mods\\" + modFolder;
    const Text copy = folder.Server() + "\\mods\\" + modFolder;
    if (!isTicked) {
      EXPECT_FALSE(TestPathExists(copy)) << modFolder;
      continue;
    }
    for (const Text& file : {Text("modinfo.lua"), Text("scripts\\main.lua")}) {
      EXPECT_EQ(ReadTestFile(copy + "\\" + file), ReadTestFile(source + "\\" + file))
          << modFolder << " " << file;
      EXPECT_NE(ReadTestFile(copy + "\\" + file), "<missing>");
    }
  }
}

TEST(ProgramGenerate, LineSeparatorSetIntoAFieldIsRefusedAndNothingWritten) {
  RunFolder folder;
  folder.WriteSettings(true, true, "abcdefghijklmn");
  folder.AddClientMod("workshop-1", "One", true);

  ChildProcess program(platform::Wide(folder.Program()), platform::Wide(folder.Root()));
  ASSERT_TRUE(program.Started());
  HWND window =
      WaitForTopLevel(program.Id(), L"TamberlodeMainWindow", L"Tamberlode", program.Handle());
  ASSERT_NE(window, nullptr);
  // The window shows before the mods are read; 完成 waits for the list.
  ASSERT_TRUE(
      WaitUntil([&] { return IsWindowEnabled(ControlOf(window, kGenerateButton)) != FALSE; }));
  RemoteListView list(program.Handle(), ControlOf(window, kModList));
  ASSERT_EQ(list.RowCount(), 1);
  list.SetChecked(0, true);
  // The edit box takes it from a window message as it would from a paste.
  SetText(ControlOf(window, kPasswordEdit), AnsiFromUtf16(u"pw\u2028cluster_key = x"));

  PostMessageW(ControlOf(window, kGenerateButton), BM_CLICK, 0, 0);
  HWND box = WaitForTopLevel(program.Id(), L"#32770", L"信息：", program.Handle());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(FindFirstOfClass(box, L"Static", true)),
            platform::Wide("“服务器密码”中有换行符或其他控制字符，不能写入存档。"
                           "请删除后重新生成；没有复制或写入任何文件。"));
  PostMessageW(FindFirstOfClass(box, L"Button", true), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, program.Handle()));
  PostMessageW(ControlOf(window, kModList), WM_KEYDOWN, VK_ESCAPE, 1);
  ASSERT_EQ(program.WaitForExit(), 0);

  EXPECT_FALSE(TestPathExists(folder.Run() + "\\MyDediServer"));
  EXPECT_FALSE(TestPathExists(folder.Server() + "\\mods\\workshop-1"));
}

// Started again, the real program opens with the cluster the server has: the form's values and
// the ticks of its Master\modoverrides.lua.
TEST(ProgramRemembers, TheFormOpensWithTheServersCluster) {
  TestServerCopyFolder documentsFolder{Text()};
  if (!documentsFolder.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  RunFolder folder;
  folder.WriteSettings(true, true, "abcdefghijklmn");
  for (const char* mod : {"workshop-1", "workshop-2", "workshop-3"}) {
    folder.AddClientMod(mod, mod, true);
  }
  const Text cluster = documentsFolder.Cluster();
  WriteTestFile(cluster + "\\cluster_token.txt", "pds-g^remembered");
  WriteTestFile(cluster + "\\cluster.ini",
                Utf8(u8"[GAMEPLAY]\r\ngame_mode = wilderness\r\nmax_players = 48\r\npvp = true\r\n"
                     u8"[NETWORK]\r\ncluster_name = 老朋友\r\ncluster_password = pw\r\n"
                     u8"[MISC]\r\nconsole_enabled = true\r\n"));
  WriteTestFile(cluster + "\\Master\\modoverrides.lua",
                "return { [\"workshop-3\"] = { enabled = true }, [\"2\"] = { enabled = true } }");

  ChildProcess program(platform::Wide(folder.Program()), platform::Wide(folder.Root()));
  ASSERT_TRUE(program.Started());
  HWND window =
      WaitForTopLevel(program.Id(), L"TamberlodeMainWindow", L"Tamberlode", program.Handle());
  ASSERT_NE(window, nullptr);
  // The window shows before the mods are read; 完成 waits for the list.
  ASSERT_TRUE(
      WaitUntil([&] { return IsWindowEnabled(ControlOf(window, kGenerateButton)) != FALSE; }));
  EXPECT_EQ(WindowText(ControlOf(window, kTokenEdit)), L"pds-g^remembered");
  EXPECT_EQ(WindowText(ControlOf(window, kNameEdit)), L"老朋友");
  EXPECT_EQ(WindowText(ControlOf(window, kPasswordEdit)), L"pw");
  EXPECT_EQ(SendMessageW(ControlOf(window, kPlayersCombo), CB_GETCURSEL, 0, 0), 4) << "48";
  EXPECT_TRUE(IsChecked(ControlOf(window, kPvpCheck)));
  EXPECT_TRUE(IsChecked(ControlOf(window, kConsoleCheck)));
  EXPECT_TRUE(IsChecked(ControlOf(window, kWildernessRadio)));
  EXPECT_FALSE(IsChecked(ControlOf(window, kSurvivalRadio)));
  RemoteListView list(program.Handle(), ControlOf(window, kModList));
  ASSERT_EQ(list.RowCount(), 3);
  EXPECT_FALSE(list.Checked(0));
  EXPECT_TRUE(list.Checked(1)) << "ticked by the key the game also tries (\"2\")";
  EXPECT_TRUE(list.Checked(2));
  PostMessageW(ControlOf(window, kModList), WM_KEYDOWN, VK_ESCAPE, 1);
  ASSERT_EQ(program.WaitForExit(), 0);
}

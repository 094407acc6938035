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
#include "tests/win32ui/program/run_folder.h"
#include "tests/win32ui/support/child_process.h"
#include "tests/win32ui/support/windows_of.h"

namespace {

Text DocumentsFolder() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return Text();
  }
  const std::wstring wide(path);
  return AnsiFromUtf16(std::u16string(wide.begin(), wide.end()));
}

// A few random hex digits, so each run writes a cluster name of its own.
Text RunMark() {
  unsigned char random[4];
  EXPECT_TRUE(platform::SecureRandomBytes(random, sizeof random));
  Text mark;
  for (unsigned char b : random) mark += "0123456789abcdef"[b & 15];
  return mark;
}

std::string ExpectedClusterIni(const std::string& utf8Name) {
  return Utf8(
             u8"[GAMEPLAY]\r\ngame_mode = wilderness\r\nmax_players = 48\r\npvp = true\r\n"
             u8"pause_when_empty = true\r\n\r\n[NETWORK]\r\ncluster_description = 描述 desc\r\n"
             u8"cluster_name = ") +
         utf8Name +
         Utf8(
             u8"\r\ncluster_intention = cooperative\r\ncluster_password = pw 1\r\n\r\n[MISC]\r\n"
             u8"console_enabled = false\r\n\r\n[SHARD]\r\nshard_enabled = true\r\n"
             u8"bind_ip = 127.0.0.1\r\nmaster_ip = 127.0.0.1\r\nmaster_port = 10889\r\n"
             u8"cluster_key = wineclusterkey\r\n");
}

const std::string kMasterServerIni =
    "\n[NETWORK]\nserver_port = 11000\n\n[SHARD]\nis_master = true\n\n[STEAM]\n"
    "master_server_port = 27018\nauthentication_port = 8768\n";
const std::string kCavesServerIni =
    "\n[NETWORK]\nserver_port = 11001\n\n[SHARD]\nis_master = false\nname = Caves\n\n[STEAM]\n"
    "master_server_port = 27019\nauthentication_port = 8769\n";
const std::string kWorldgenOverride =
    "return {\n    override_enabled = true,\n    preset = \"DST_CAVE\",\n}\n";

void SetText(HWND control, const Text& text) {
  SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

bool IsChecked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace

TEST(ProgramGenerate, WritesTheClusterOfTheFormAndCopiesTheTickedMods) {
  RunFolder folder;
  folder.WriteSettings(true, true, "wineclusterkey");
  // Folder name -> mod name (UTF-8 in the file); the last one is not required by clients.
  const std::map<Text, std::string> listed = {
      {"模组甲", Utf8(u8"测试模组")}, {"workshop-1002", "Second Mod"}, {"workshop-1003", "Third"}};
  for (const auto& [modFolder, name] : listed) folder.AddClientMod(modFolder, name, true);
  folder.AddClientMod("workshop-1004", "Client Only", false);
  const std::map<Text, bool> ticked = {
      {"模组甲", true}, {"workshop-1002", false}, {"workshop-1003", true}};

  ChildProcess program(Wide(folder.Program()), Wide(folder.Root()));
  ASSERT_TRUE(program.Started());
  HWND window = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        return (window = FindTopLevel(program.Id(), L"TamberlodeMainWindow", L"Tamberlode")) !=
               nullptr;
      },
      program.Handle()));

  // The rows of the scan, numbered in their order, in the platform's listing order.
  RemoteListView list(program.Handle(), ControlOf(window, kModList));
  ASSERT_EQ(list.RowCount(), 3);
  std::vector<Text> rowFolders;
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(list.CellText(row, 0), Wide(IntToText(row + 1)));
    Text modFolder;
    for (const auto& [candidate, name] : listed) {
      if (list.CellText(row, 2) ==
          Wide(folder.Client() + "\\mods\\" + candidate + "\\modinfo.lua")) {
        modFolder = candidate;
        std::u16string utf16 = Utf8ToUtf16(name);
        EXPECT_EQ(list.CellText(row, 1), std::wstring(utf16.begin(), utf16.end()));
      }
    }
    ASSERT_FALSE(modFolder.empty()) << "row " << row;
    rowFolders.push_back(modFolder);
    EXPECT_FALSE(list.Checked(row));
    list.SetChecked(row, ticked.at(modFolder));
    EXPECT_EQ(list.Checked(row), ticked.at(modFolder));
  }

  const Text mark = RunMark();
  SetText(ControlOf(window, kTokenEdit), "pds-g^KU_token^abc=");
  SetText(ControlOf(window, kNameEdit), "测试服务器 " + mark);
  SetText(ControlOf(window, kDescriptionEdit), "描述 desc");
  SetText(ControlOf(window, kPasswordEdit), "pw 1");
  SendMessageW(ControlOf(window, kPlayersCombo), CB_SETCURSEL, 4, 0);
  HWND pvp = ControlOf(window, kPvpCheck);
  HWND wilderness = ControlOf(window, kWildernessRadio);
  PostMessageW(pvp, BM_CLICK, 0, 0);
  PostMessageW(wilderness, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(pvp) && IsChecked(wilderness); }));
  EXPECT_FALSE(IsChecked(ControlOf(window, kSurvivalRadio)));

  Text documents = DocumentsFolder();
  ASSERT_FALSE(documents.empty());
  if (TextRight(documents, 1) != "\\") documents += "\\";
  const Text documentsCluster = documents + "Klei\\DoNotStarveTogetherRail\\MyDediServer";
  const std::string clusterIni = ExpectedClusterIni(Utf8(u8"测试服务器 ") + mark);
  PostMessageW(ControlOf(window, kGenerateButton), BM_CLICK, 0, 0);
  HWND box = nullptr;
  ASSERT_TRUE(
      WaitUntil([&] { return (box = FindTopLevel(program.Id(), L"#32770", L"信息：")) != nullptr; },
                program.Handle()));
  EXPECT_EQ(WindowText(FindFirstOfClass(box, L"Static", true)),
            Wide("创建存档完成，路径：" + documentsCluster));
  // The copy into the documents folder waits for the message to be closed.
  EXPECT_NE(ReadTestFile(documentsCluster + "\\cluster.ini"), clusterIni);
  PostMessageW(FindFirstOfClass(box, L"Button", true), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, program.Handle()));

  // Esc closes the window, and the program ends with code 0.
  PostMessageW(ControlOf(window, kModList), WM_KEYDOWN, VK_ESCAPE, 1);
  ASSERT_EQ(program.WaitForExit(), 0);

  std::string overrides = "return {";
  for (const Text& modFolder : rowFolders) {
    if (!ticked.at(modFolder)) continue;
    overrides += "\r\n  [\"" + Utf16ToUtf8(Utf16FromAnsi(modFolder)) + "\"]={enabled=true},";
  }
  overrides += "\r\n  }";
  const std::map<Text, std::string> expected = {{"cluster_token.txt", "pds-g^KU_token^abc="},
                                                {"cluster.ini", clusterIni},
                                                {"Master\\server.ini", kMasterServerIni},
                                                {"Master\\modoverrides.lua", overrides},
                                                {"Caves\\server.ini", kCavesServerIni},
                                                {"Caves\\modoverrides.lua", overrides},
                                                {"Caves\\worldgenoverride.lua", kWorldgenOverride}};
  for (const auto& [file, content] : expected) {
    EXPECT_EQ(ReadTestFile(folder.Run() + "\\MyDediServer\\" + file), content) << file;
    EXPECT_EQ(ReadTestFile(documentsCluster + "\\" + file), content) << file;
  }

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

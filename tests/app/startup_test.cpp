/*
 * Runs the whole program against a scripted window system and checks what it asks, shows and saves
 * when it starts. A test writes a settings file or none, resets the window system, queues the
 * folder picker's answers and sets a user session, then calls RunProgramIn, which returns when the
 * program has ended. The session runs while the window shows, so the roots and controls are read
 * there; they are gone afterwards. Dialogs stay recorded after the run and are checked together
 * with the bytes left in the settings file. The refusals at start are recognised by a session that
 * never ran and a single message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/game_mode.h"
#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/start_up.h"
#include "cluster/program_settings.h"
#include "core/codepage.h"
#include "platform/file_calls.h"
#include "platform/native_paths.h"
#include "tests/support/faults.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"
#include "ui/controls.h"
#include "ui/null/null_window_system.h"

namespace {

namespace fs = std::filesystem;

using Kind = null_ui::ShownDialog::Kind;

// Both pickers carry this same title; what tells the user that the second one is for the server is
// the notice shown before it.
const Text kPickerTitle = "请选择饥荒联机版游戏根目录：";
const Text kServerNotice =
    "请选择《饥荒联机版专用服务器》游戏根目录，非《饥荒：联机版》目录，选错会导致程序无法使用。";

// One start of the program: the settings and answers it gets, and the dialogs, outcome and saved
// folders expected from it.
struct StartupCase {
  const char* what;
  const char* settingsFile;  // nullptr: no file
  // Given to the pickers in this order; an empty answer stands for a cancelled picker.
  std::vector<Text> pickerAnswers;
  const char* dialogs;  // P picker, M message box, in order
  // True when a cancelled picker ends the program before its window shows.
  bool ends;
  const char* clientKey;  // what the file holds afterwards; nullptr: no value
  const char* serverKey;
};

class StartupTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupTest, AsksSavesAndEndsAsTheSettingsFileSays) {
  const StartupCase& c = GetParam();
  TempFolder run;
  const Text ini = run / "tamberlode.ini";
  if (c.settingsFile != nullptr) WriteTestFile(ini, c.settingsFile);
  null_ui::Reset();
  ProgramState state;
  // The answers are queued before the run, because the pickers open inside RunProgramIn before the
  // session starts.
  for (const Text& answer : c.pickerAnswers) null_ui::QueuePickerAnswer(answer);
  bool loopReached = false;
  null_ui::SetUserSession([&] {
    loopReached = true;
    EXPECT_TRUE(null_ui::MainWindowShown());
  });
  EXPECT_EQ(RunProgramIn(ProgramFoldersIn(run.Path()), TestReader(), state), 0);
  EXPECT_EQ(loopReached, !c.ends) << "the window shows only when the program goes on";
  // This is why tests that need the roots copy them inside the session.
  EXPECT_TRUE(state.folders.clientRoot.empty() && state.folders.serverRoot.empty())
      << "the end of the run released the folders";
  EXPECT_FALSE(null_ui::MainWindowExists());

  // Writes the dialogs as one string so that their order is checked too: "PMP" is the client's
  // picker, the notice, then the server's picker.
  std::string shown;
  for (const null_ui::ShownDialog& dialog : null_ui::ShownDialogs()) {
    if (dialog.kind == Kind::FolderPicker) {
      shown += 'P';
      EXPECT_EQ(dialog.title, kPickerTitle);
    } else {
      shown += 'M';
      EXPECT_EQ(dialog.title, "信息：");
      EXPECT_EQ(dialog.text, kServerNotice);
      EXPECT_TRUE(dialog.ownedByMainWindow);
    }
  }
  EXPECT_EQ(shown, c.dialogs);
  // Read back as the program reads a saved folder; the form it is saved in is pinned below.
  EXPECT_EQ(SavedFolder(ProgramFoldersIn(run.Path()), "1"),
            c.clientKey == nullptr ? "" : c.clientKey);
  // A missing value is compared as an empty text, so a row with nullptr expects that no folder can
  // be read back for that key.
  EXPECT_EQ(SavedFolder(ProgramFoldersIn(run.Path()), "2"),
            c.serverKey == nullptr ? "" : c.serverKey);
  // Holds for the row where the first picker is cancelled with no file there: the start must not
  // leave an empty settings file behind.
  if (c.settingsFile == nullptr && c.clientKey == nullptr) {
    EXPECT_FALSE(TestPathExists(ini)) << "nothing is written before a folder is picked";
  }
}

// The rows cover each folder being saved, missing, empty or cancelled. In "server cancelled" the
// client's folder is already saved when the second picker is cancelled, so the program ends but
// C:\c stays in the file; "server cancelled later" is the following start, which asks for the
// server alone.
INSTANTIATE_TEST_SUITE_P(
    SettingsAndAnswers, StartupTest,
    ::testing::Values(
        StartupCase{"no file",
                    nullptr,
                    {"C:\\客户端", "D:\\server"},
                    "PMP",
                    false,
                    "C:\\客户端",
                    "D:\\server"},
        StartupCase{
            "server missing", "[1]\r\n1=C:\\c\r\n", {"D:\\s"}, "MP", false, "C:\\c", "D:\\s"},
        StartupCase{
            "server empty", "[1]\r\n1=C:\\c\r\n2=\r\n", {"D:\\s"}, "MP", false, "C:\\c", "D:\\s"},
        StartupCase{
            "client missing", "[1]\r\n2=D:\\s\r\n", {"C:\\c"}, "P", false, "C:\\c", "D:\\s"},
        StartupCase{
            "both present", "[1]\r\n1=C:\\c\r\n2=D:\\s\r\n", {}, "", false, "C:\\c", "D:\\s"},
        StartupCase{"same folder twice",
                    nullptr,
                    {"E:\\both", "E:\\both"},
                    "PMP",
                    false,
                    "E:\\both",
                    "E:\\both"},
        StartupCase{"client cancelled", nullptr, {""}, "P", true, nullptr, nullptr},
        StartupCase{"server cancelled", nullptr, {"C:\\c", ""}, "PMP", true, "C:\\c", nullptr},
        StartupCase{
            "server cancelled later", "[1]\r\n1=C:\\c\r\n", {""}, "MP", true, "C:\\c", nullptr}),
    [](const ::testing::TestParamInfo<StartupCase>& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name, so "no file"
      // becomes no_file.
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST(StartupOrder, ClientKeyIsWrittenBeforeServerKey) {
  TempFolder run;
  null_ui::Reset();
  ProgramState state;
  null_ui::QueuePickerAnswer("C:\\c");
  null_ui::QueuePickerAnswer("D:\\s");
  RunProgramIn(ProgramFoldersIn(run.Path()), TestReader(), state);
  // The searches stop at the colon, because what follows it differs by system: a backslash on
  // Windows, a slash on Linux.
  const std::string file = ReadTestFile(run / "tamberlode.ini");
  ASSERT_NE(file.find("1=C:"), std::string::npos) << file;
  EXPECT_LT(file.find("1=C:"), file.find("2=D:")) << file;
}

// The client folder named here is never created, so the window has to open with an empty mod list
// and no complaint.
TEST(MainWindowStart, StatesOnceTheWindowShows) {
  TempFolder run;
  WriteTestFile(run / "tamberlode.ini", "[1]\r\n1=" + (run / "client") + "\r\n2=D:\\s\r\n");
  null_ui::Reset();
  ProgramState state;
  null_ui::SetUserSession([&] {
    EXPECT_EQ(GetChecked(kSurvivalRadio), 1);
    EXPECT_EQ(GetChecked(kWildernessRadio), 0);
    EXPECT_EQ(GetChecked(kEndlessRadio), 0);
    EXPECT_EQ(GetChecked(kOtherModeRadio), 0);
    // The radio for another mode is not only unchecked but disabled at a fresh start.
    EXPECT_FALSE(null_ui::ControlEnabled(kOtherModeRadio));
    EXPECT_EQ(state.form.gameMode, 0);
    // Compares the text of the selected item, not its index, so the check holds if the combo's
    // items are reordered.
    EXPECT_EQ(GetComboItemText(kPlayersCombo, GetComboSelection(kPlayersCombo)), "12");
    EXPECT_EQ(GetChecked(kPvpCheck), 0);
    EXPECT_EQ(GetChecked(kConsoleCheck), 0);
    for (const Text& edit : {kTokenEdit, kNameEdit, kDescriptionEdit, kPasswordEdit}) {
      EXPECT_EQ(GetControlText(edit), "") << edit;
    }
    EXPECT_EQ(GetListItemCount(kModList), 0) << "a client without a mods folder lists nothing";
  });
  EXPECT_EQ(RunProgramIn(ProgramFoldersIn(run.Path()), TestReader(), state), 0);
  EXPECT_TRUE(null_ui::ShownDialogs().empty()) << "a missing mods folder shows no message";
}

// What the program saves, byte for byte: on Windows the picked folder as it came; on Linux the
// folder as the user reads it, in a UTF-8 file, and a folder an earlier version saved in the
// system's own form ("\home\...") rewritten in that form too, but only when a folder is saved.
TEST(SavedFolders, AreWrittenInTheUsersFormOnlyWhenAFolderIsSaved) {
  const Text clientOld = "\\home\\a\\客户端";  // code page 936 bytes
  const Text server = "\\home\\a\\服务器";
  const struct {
    const char* what;
    std::string before;  // the settings file
    std::vector<Text> pickerAnswers;
    std::string after;
  } cases[] = {
#ifdef _WIN32
      {"client saved, server picked",
       "[1]\r\n1=" + clientOld + "\r\nClusterKey=k\r\n",
       {server},
       "[1]\r\n1=" + clientOld + "\r\nClusterKey=k\r\n2=" + server + "\r\n"},
#else
      {"client saved, server picked",
       "[1]\r\n1=" + clientOld + "\r\nClusterKey=k\r\n",
       {server},
       Utf8(u8"[1]\r\n1=/home/a/客户端\r\nClusterKey=k\r\n2=/home/a/服务器\r\n")},
#endif
      {"nothing saved",
       "[1]\r\n1=" + clientOld + "\r\n2=" + server + "\r\n",
       {},
       "[1]\r\n1=" + clientOld + "\r\n2=" + server + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    WriteTestFile(run / "tamberlode.ini", c.before);
    null_ui::Reset();
    ProgramState state;
    for (const Text& answer : c.pickerAnswers) null_ui::QueuePickerAnswer(answer);
    // Copied while the window shows, as the end of the run empties the roots in the state.
    Text client, picked;
    null_ui::SetUserSession([&] {
      client = state.folders.clientRoot;
      picked = state.folders.serverRoot;
    });
    EXPECT_EQ(RunProgramIn(ProgramFoldersIn(run.Path()), TestReader(), state), 0);
#ifdef _WIN32
    // A saved root is settled once as the shell takes it: rooted on the run folder's drive; a
    // picked one is the picker's.
    const Text drive = run.Path().substr(0, 2);
#else
    // There are no drives here, so a saved root is expected back just as it stands in the file.
    const Text drive;
#endif
    // On Windows with the run folder on C:, the saved \home\a\客户端 becomes C:\home\a\客户端 in memory,
    // while the file keeps the form without a drive.
    EXPECT_EQ(client, drive + clientOld);
    // With an answer queued, the server's root came from the picker and gets no drive; without one
    // it was read from the file and is rooted like the client's.
    EXPECT_EQ(picked, (c.pickerAnswers.empty() ? drive : Text()) + server);
    EXPECT_EQ(ReadTestFile(run / "tamberlode.ini"), c.after);
  }
}

// The client and the server folder, each with one client-required mod in the client's.
struct Folders {
  Text client;
  Text server;
};

// The client folder's name is Chinese on purpose: a settings file decoded with the wrong encoding
// would lead to a folder that does not exist. The server folder is made empty.
Folders MakeFolders(const TempFolder& temp) {
  const Folders folders{temp / "客户端", temp / "server"};
  WriteTestFile(folders.client + "\\mods\\workshop-1\\modinfo.lua",
                "name = \"One\"\nall_clients_require_mod = true\n");
  MakeTestFolders(folders.server);
  return folders;
}

// What the program took from the file while its window showed.
struct Taken {
  Text client;
  Text server;
  // A count is never negative, so -1 left here means the session did not run.
  int listRows = -1;
};

// Starts the program with no picker answers and returns what the session saw. It resets the window
// system first, so the dialogs recorded afterwards belong to this run alone.
Taken StartWith(const Text& run) {
  Taken taken;
  null_ui::Reset();
  ProgramState state;
  null_ui::SetUserSession([&] {
    taken = {state.folders.clientRoot, state.folders.serverRoot, GetListItemCount(kModList)};
  });
  EXPECT_EQ(RunProgramIn(ProgramFoldersIn(run), TestReader(), state), 0);
  return taken;
}

// Turns text in the system's code page into UTF-16 bytes, the low byte of each unit first, after
// the mark FF FE. For example 客, U+5BA2, becomes A2 5B.
std::string Utf16LittleEndianWithMark(const Text& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : Utf16FromAnsi(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

TEST(SettingsFileAtStart, NotepadEncodingsAndQuotedFoldersAreRead) {
  TempFolder temp;
  const Folders folders = MakeFolders(temp);
  const Text plain = "[1]\r\n1=" + folders.client + "\r\n2=" + folders.server + "\r\n";
  // The same two folders in three forms: two other encodings of the whole file, and paths wrapped
  // in quotes, which have to be taken off before the folders are used.
  const std::pair<const char*, std::string> files[] = {
      {"Notepad's Unicode", Utf16LittleEndianWithMark(plain)},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + AnsiToUtf8Bytes(plain).data},
      {"Explorer's Copy as path",
       "[1]\r\n1=\"" + folders.client + "\"\r\n2=\"" + folders.server + "\"\r\n"},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    const Text run = temp / "run";
    WriteTestFile(run + "\\tamberlode.ini", bytes);
    const Taken taken = StartWith(run);
    EXPECT_TRUE(null_ui::ShownDialogs().empty()) << "nothing is asked";
    EXPECT_EQ(taken.client, folders.client);
    EXPECT_EQ(taken.server, folders.server);
    // The one mod is listed, so the decoded client path really leads to the folder on disk and
    // does not merely look right.
    EXPECT_EQ(taken.listRows, 1);
    // Reading never converts the file: with no folder to save, its encoding and quotes stay as the
    // user left them.
    EXPECT_EQ(ReadTestFile(run + "\\tamberlode.ini"), bytes);
  }
}

// The new values go at the end of section [1], after ClusterKey and before the blank line, so the
// comment above and the section below keep their places.
TEST(SettingsFileAtStart, SavingAFolderKeepsTheKeyAndOtherSections) {
  TempFolder run;
  const Text ini = run / "tamberlode.ini";
  WriteTestFile(ini, "; kept\r\n[1]\r\nClusterKey=abcdefghijklmn\r\n\r\n[Other]\r\nx=1\r\n");
  null_ui::Reset();
  ProgramState state;
  null_ui::QueuePickerAnswer("C:\\c");
  null_ui::QueuePickerAnswer("D:\\s");
  EXPECT_EQ(RunProgramIn(ProgramFoldersIn(run.Path()), TestReader(), state), 0);
#ifdef _WIN32
  const std::string saved = "1=C:\\c\r\n2=D:\\s\r\n";
#else
  const std::string saved = "1=C:/c\r\n2=D:/s\r\n";
#endif
  EXPECT_EQ(ReadTestFile(ini),
            "; kept\r\n[1]\r\nClusterKey=abcdefghijklmn\r\n" + saved + "\r\n[Other]\r\nx=1\r\n");
}

TEST(SettingsFileAtStart, FileItCannotReadIsNamedAndLeftAsItIs) {
  TempFolder run;
  const Text ini = run / "tamberlode.ini";
  // Saved as UTF-16 without a byte-order mark: no encoding this program reads.
  const std::string bytes(
      "[\0"
      "1\0]\0\r\0\n\0"
      "1\0=\0C\0:\0\\\0c\0",
      22);
  // Eleven characters of two bytes each. The length is passed because a plain literal would end at
  // its first zero byte, and the literal is split before each 1 because \01 would be read as a
  // single octal escape.
  WriteTestFile(ini, bytes);
  null_ui::Reset();
  ProgramState state;
  // An answer is ready although none should be used: a picker opened by mistake would get a
  // folder, and the checks below would then see more than one dialog or a changed file.
  null_ui::QueuePickerAnswer("C:\\c");
  bool shown = false;
  null_ui::SetUserSession([&] { shown = true; });
  // The exit code is 0 here too, so a refused start is told from a normal one by the message and
  // the session that never ran.
  EXPECT_EQ(RunProgramIn(ProgramFoldersIn(run.Path()), TestReader(), state), 0);
  EXPECT_FALSE(shown) << "the window never shows";
  ASSERT_EQ(null_ui::ShownDialogs().size(), 1u) << "one message, no picker";
  const null_ui::ShownDialog& message = null_ui::ShownDialogs()[0];
  EXPECT_EQ(message.kind, Kind::MessageBox);
  EXPECT_EQ(message.text,
            "无法读取设置文件：" + run.Shown("tamberlode.ini") +
                "\r\n它不是本程序能读的文本。请用记事本把它以 UTF-8 编码另存一次；"
                "或者删除它，下次启动时程序会重新询问两个文件夹。\r\n该文件没有被改动。");
  // The program must not write over a file it could not understand, since the user's folders and
  // key may still be in it.
  EXPECT_EQ(ReadTestFile(ini), bytes);
}

// Run from Program Files, or from a zip opened in Explorer, the program could save nothing: it
// says why and what to do before any folder is asked for, and ends.
TEST(RunFolderAtStart, OneThatCannotBeWrittenIsNamedBeforeAnythingIsAsked) {
  TempFolder run;
  null_ui::Reset();
  ProgramState state;
  null_ui::QueuePickerAnswer("C:\\c");
  bool shown = false;
  null_ui::SetUserSession([&] { shown = true; });
  // Declared outside the block so that the result outlives it, while the fault put in the way on
  // Windows ends with the block, before the checks look at the folder.
  int code = -1;
  {
#ifdef _WIN32
    // Wine applies no access rights: the system's answer is put in the way of the trial file.
    FileCallFaults faults;
    faults.Fail(platform::FileCall::Create, -1, FileFault::AccessDenied, run.Path());
#else
    // Creating a file in a folder needs write permission on the folder itself, so it is taken from
    // owner, group and others alike; reading stays possible.
    fs::permissions(platform::NativePath(run.Path()),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    PermissionsHold asAnyUser;
#endif
    code = RunProgramIn(ProgramFoldersIn(run.Path()), TestReader(), state);
  }
#ifndef _WIN32
  // Deleting a file also needs write permission on its folder, so the owner gets it back before
  // the temporary folder is cleaned up.
  fs::permissions(platform::NativePath(run.Path()), fs::perms::owner_write, fs::perm_options::add);
#endif
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(shown) << "the window never shows";
  ASSERT_EQ(null_ui::ShownDialogs().size(), 1u) << "one message, no picker";
  const null_ui::ShownDialog& message = null_ui::ShownDialogs()[0];
  EXPECT_EQ(message.kind, Kind::MessageBox);
  EXPECT_TRUE(message.ownedByMainWindow);
  // The shown form of the folder ends with a separator, which the message leaves out; the substr
  // drops that last character.
  EXPECT_EQ(message.text,
            "程序所在的文件夹不能写入：" + run.Shown("").substr(0, run.Shown("").size() - 1) +
                "\r\n原因：没有读写权限（换一个你的账户可以读写的文件夹，不要用 Program Files "
                "或只读的磁盘）\r\n"
                "程序要在这里保存设置和生成的存档。请把程序复制到一个可以写入的文件夹（不要放在 "
                "Program Files 里，也不要直接在压缩包里运行），再从那里启动。");
  EXPECT_FALSE(TestPathExists(run / "tamberlode.ini"));
  // Finding out whether the folder can be written must leave no trial file behind.
  EXPECT_EQ(TemporaryFilesUnder(run.Path()), std::vector<std::string>());
}

// Started after an update, with the settings an earlier version kept beside the executable: they
// are used, and the first folder saved carries them over into the program's own file.
TEST(EarlierSettingsFile, IsReadAndCarriedOverWhenAFolderIsSaved) {
  TempFolder temp;
  // The program's own settings file, the earlier one beside the executable, and the run folder,
  // each in a separate place so that the checks can tell which one was read or written.
  const platform::ProgramFolders folders{temp / "config\\tamberlode.ini",
                                         temp / "bin\\tamberlode.ini", temp / "data"};
  const std::string earlier = "[1]\r\n1=" + (temp / "client") + "\r\nClusterKey=k\r\n";
  WriteTestFile(temp / "bin\\tamberlode.ini", earlier);
  null_ui::Reset();
  ProgramState state;
  null_ui::QueuePickerAnswer(temp / "server");
  Text client;
  null_ui::SetUserSession([&] { client = state.folders.clientRoot; });
  EXPECT_EQ(RunProgramIn(folders, TestReader(), state), 0);
  EXPECT_EQ(client, temp / "client");
  // Two dialogs for one question: the notice about the server's folder and then its picker. The
  // client comes from the earlier file and is not asked for.
  ASSERT_EQ(null_ui::ShownDialogs().size(), 2u) << "only the server is asked for";
  // The earlier file is copied from, not moved or edited.
  EXPECT_EQ(ReadTestFile(temp / "bin\\tamberlode.ini"), earlier);
  // The new file holds the earlier client and key as well as the picked server; with the server
  // alone, the next start would lack the other two.
  EXPECT_EQ(ReadTestFile(temp / "config\\tamberlode.ini"),
            Utf8("[1]\r\n1=" + temp.Shown("client") +
                 "\r\nClusterKey=k\r\n2=" + temp.Shown("server") + "\r\n"));
  EXPECT_TRUE(TestPathExists(temp / "data")) << "the run folder is made at the start";
}

// The message has to name the file that was actually read, the one beside the executable, and the
// program's own file must not be created in its place.
TEST(EarlierSettingsFile, UnreadableOneIsNamed) {
  TempFolder temp;
  const platform::ProgramFolders folders{temp / "config\\tamberlode.ini",
                                         temp / "bin\\tamberlode.ini", temp / "data"};
  // Three characters in UTF-16 without a mark, six bytes, with the length given because of the
  // zeros between them.
  WriteTestFile(temp / "bin\\tamberlode.ini", std::string("[\0"
                                                          "1\0]\0",
                                                          6));
  null_ui::Reset();
  ProgramState state;
  EXPECT_EQ(RunProgramIn(folders, TestReader(), state), 0);
  ASSERT_EQ(null_ui::ShownDialogs().size(), 1u);
  EXPECT_EQ(null_ui::ShownDialogs()[0].text.rfind(
                "无法读取设置文件：" + temp.Shown("bin/tamberlode.ini") + "\r\n", 0),
            0u)
      << null_ui::ShownDialogs()[0].text;
  EXPECT_FALSE(TestPathExists(temp / "config\\tamberlode.ini"));
}

// Started from inside an archive, the program runs from a folder under the temporary folder that
// the archiver removes when it closes: it says so and ends before anything is asked or saved,
// however the temporary folder is written (its 8.3 form on Windows, a link on Linux).
TEST(RunFolderAtStart, OneInsideTheTemporaryFolderIsRefused) {
  TempFolder temp;
  const Text run = temp / "Temp\\Rar$EXa1234.5678\\Tamberlode";
  const Folders folders = MakeFolders(temp);
  // Valid settings for both folders, so the program has no other reason to ask or stop than the
  // place it runs from.
  WriteTestFile(run + "\\tamberlode.ini",
                "[1]\r\n1=" + folders.client + "\r\n2=" + folders.server + "\r\n");
  for (const Text& temporary : SameFolderForms(temp / "Temp")) {
    SCOPED_TRACE(temporary);
    // Lives for one pass of the loop, so each way of writing the temporary folder is tried by
    // itself.
    const TemporaryFolderSetting setting(temporary);
    null_ui::Reset();
    ProgramState state;
    bool shown = false;
    null_ui::SetUserSession([&] { shown = true; });
    EXPECT_EQ(RunProgramIn(ProgramFoldersIn(run), TestReader(), state), 0);
    EXPECT_FALSE(shown) << "the window never shows";
    ASSERT_EQ(null_ui::ShownDialogs().size(), 1u) << "one message, no picker";
    const null_ui::ShownDialog& message = null_ui::ShownDialogs()[0];
    EXPECT_EQ(message.kind, Kind::MessageBox);
    EXPECT_EQ(message.text,
              "程序正在临时文件夹中运行：" + temp.Shown("Temp/Rar$EXa1234.5678/Tamberlode") +
                  "\r\n这通常是因为直接在压缩包里双击运行了程序。压缩软件关闭后会删除这个文件夹，"
                  "程序保存的设置和生成的存档也会一起丢失。\r\n请先把压缩包里的文件解压到一个单独"
                  "的文件夹，再从那里启动程序。");
    // Refusing comes before the output folder is made, so nothing is left where the archiver will
    // delete it.
    EXPECT_FALSE(TestPathExists(run + "\\MyDediServer"));
  }
  // Beside the temporary folder, not inside it, the program goes on.
  {
    // "Tem" is the beginning of "Temp" as text but not a parent folder of it. A comparison of bare
    // prefixes would refuse this start, so the match has to end at a whole folder name.
    const TemporaryFolderSetting setting(temp / "Tem");
    const Taken taken = StartWith(run);
    EXPECT_TRUE(null_ui::ShownDialogs().empty());
    EXPECT_EQ(taken.client, folders.client);
  }
  // A temporary folder that is the drive's root (or /) is no archive's: the program goes on.
  const Text root = run.rfind("\\\\?\\", 0) == 0 ? run.substr(4) : run;
  const TemporaryFolderSetting setting(root.size() > 1 && root[1] == ':' ? root.substr(0, 3)
                                                                         : Text("\\"));
  const Taken taken = StartWith(run);
  EXPECT_TRUE(null_ui::ShownDialogs().empty());
  EXPECT_EQ(taken.client, folders.client);
}

// A settings file another program holds (a sync client, a scanner, an editor) is not broken: the
// message names the program holding it and never advises deleting it.
TEST(SettingsFileAtStart, OneAnotherProgramHoldsIsNeverAdvisedToBeDeleted) {
  TempFolder run;
  const Text ini = run / "tamberlode.ini";
  const std::string bytes = "[1]\r\n1=C:\\c\r\n2=D:\\s\r\n";
  WriteTestFile(ini, bytes);
  null_ui::Reset();
  ProgramState state;
  bool shown = false;
  null_ui::SetUserSession([&] { shown = true; });
  {
#ifdef _WIN32
    // On Windows the file is really held open by something else for the length of this block;
    // elsewhere the opening is made to fail with the same kind of error. Either way the hold is
    // over before the file is read back below.
    const HeldFile held(ini);
    ASSERT_TRUE(held.Held());
#else
    FileCallFaults faults;
    faults.Fail(platform::FileCall::Open, -1, FileFault::InUse, "tamberlode.ini");
#endif
    EXPECT_EQ(RunProgramIn(ProgramFoldersIn(run.Path()), TestReader(), state), 0);
  }
  EXPECT_FALSE(shown);
  ASSERT_EQ(null_ui::ShownDialogs().size(), 1u);
  const null_ui::ShownDialog& message = null_ui::ShownDialogs()[0];
  EXPECT_EQ(message.text,
            "设置文件正被其他程序占用：" + run.Shown("tamberlode.ini") +
                "\r\n请关闭正在使用它的程序（例如正在同步它的网盘、正在扫描它的杀毒软件或打开了它的"
                "编辑器）后再启动本程序。\r\n该文件没有被改动。");
  // The word for deleting must not appear at all: the file is intact, and deleting it would lose
  // the saved folders for a problem that passes by itself.
  EXPECT_EQ(message.text.find("删除"), Text::npos);
  EXPECT_EQ(ReadTestFile(ini), bytes);
}

}  // namespace

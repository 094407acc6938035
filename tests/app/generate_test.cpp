/*
 * Runs the whole program against a temporary client, server and run folder, with a scripted user
 * in place of a person, and checks what a generation copies, writes and reports. The fixture lays
 * out the mods and the settings file. A test then redirects the server's cluster folder, sets up
 * its obstacle and starts the program, whose window calls the user's part once its controls are
 * filled. Messages and files are checked mostly after the program has ended. Many obstacles are
 * put in place inside the user's part, so that they meet the generation and not the start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/game_mode.h"
#include "app/generate_button.h"
#include "app/main_window_layout.h"
#include "app/program.h"
#include "core/codepage.h"
#include "core/paths.h"
#include "platform/files.h"
#include "platform/native_paths.h"
#include "platform/settings.h"
#include "tests/support/expected_cluster.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"
#include "ui/controls.h"
#include "ui/null/null_window_system.h"

namespace {

// What the messages call the user's folder that holds the server's clusters.
#ifdef _WIN32
const Text kPlace = "文档文件夹";
#else
const Text kPlace = "主文件夹";
#endif

// The server's dedicated_server_mods_setup.lua after both Workshop mods were ticked: the Linux
// game is Steam's edition, whose server downloads them; the tests' Windows client lies in no
// Steam library, so it is WeGame's, whose server has no Workshop.
#ifdef _WIN32
const std::string kSetupAfter = "-- kept\n";
#else
// The line already there stays first, and each mod adds a line with its bare number: workshop-1
// becomes "1".
const std::string kSetupAfter =
    "-- kept\nServerModSetup(\"1\") -- added by Tamberlode\n"
    "ServerModSetup(\"2\") -- added by Tamberlode\n";
#endif

// The folders under temp_ are client, server and run, the last holding the settings file and the
// local cluster. Two of the three client mods are needed by all players; the third is for clients
// only and must not be listed.
class GenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    null_ui::Reset();
    WriteTestFile(Client("workshop-1\\modinfo.lua"),
                  Utf8(u8"name = \"模组一\"\nall_clients_require_mod = true\n"));
    WriteTestFile(Client("workshop-1\\scripts\\main.lua"), "return 1\n");
    WriteTestFile(Client("workshop-2\\modinfo.lua"),
                  "name = \"Second Mod\"\r\nall_clients_require_mod = true\r\n");
    // The length is given because the content starts with a zero byte, at which a plain string
    // literal would end. The copy is later compared byte for byte.
    WriteTestFile(Client("workshop-2\\images\\icon.tex"), std::string("\0\1\2", 3));
    WriteTestFile(
        Client("workshop-3\\modinfo.lua"),
        "name = \"Client only\"\nall_clients_require_mod = false\nclient_only_mod = true\n");
    WriteTestFile(temp_ / "server\\mods\\dedicated_server_mods_setup.lua", "-- kept\n");
    // Keys 1 and 2 of section [1] are the client's and the server's root. ClusterKey is there so
    // that a test can check it survives when the program writes another setting.
    WriteTestFile(temp_ / "run\\tamberlode.ini", "[1]\r\n1=" + (temp_ / "client") +
                                                     "\r\n2=" + (temp_ / "server") +
                                                     "\r\nClusterKey=abcdefghijklmn\r\n");
  }

  Text Client(const Text& relative) const { return temp_ / ("client\\mods\\" + relative); }
  Text Local(const Text& relative) const { return temp_ / ("run\\MyDediServer\\" + relative); }

  // Starts the program and plays the user's part while the window shows.
  void RunWithUser(std::function<void()> user) {
    // The user's part has to be registered before the program starts, because the call below
    // returns only when the program has ended.
    null_ui::SetUserSession(std::move(user));
    // A fatal failure here leaves only this helper, not the test that called it, so the test's
    // later checks still run.
    ASSERT_EQ(RunProgramIn(ProgramFoldersIn(temp_ / "run"), TestReader(), state_), 0);
  }

  static void FillFormAndGenerate() {
    // Two rows and not three, as the client-only mod is left out. The rows ticked next are
    // workshop-1 and workshop-2.
    ASSERT_EQ(GetListItemCount(kModList), 2);
    SetListItemChecked(kModList, 0, true);
    SetListItemChecked(kModList, 1, true);
    null_ui::TypeText(kTokenEdit, "pds-g^token");
    null_ui::TypeText(kNameEdit, "我的服务器");
    null_ui::TypeText(kPasswordEdit, "pw");
    null_ui::SelectComboItem(kPlayersCombo, 2);
    null_ui::Click(kPvpCheck);
    null_ui::Click(kWildernessRadio);
    // The click returns when the generation is over, so code after it in the user's part sees the
    // result.
    null_ui::Click(kGenerateButton);
  }

  // Returns the texts in the order shown and checks each title on the way. Progress reports are
  // recorded separately and do not appear here.
  static std::vector<Text> Messages() {
    std::vector<Text> messages;
    for (const null_ui::ShownDialog& dialog : null_ui::ShownDialogs()) {
      EXPECT_EQ(dialog.title, "信息：");
      messages.push_back(dialog.text);
    }
    return messages;
  }

  TempFolder temp_;
  // The same state serves each run of a test, so a test that starts the program twice carries it
  // over.
  ProgramState state_;
};

TEST_F(GenerateTest, TickedModsClusterFilesAndServerCopy) {
  // Has to exist before the program starts, since it decides where the server's copy of the
  // cluster goes.
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // Kept to show at the end that a generation which changes no setting leaves the file byte for
  // byte the same.
  const std::string settings = ReadTestFile(temp_ / "run\\tamberlode.ini");
  RunWithUser([&] {
    // The first column shows the folder's name without its "workshop-" prefix.
    EXPECT_EQ(GetListItemText(kModList, 0, 0), "1");
    EXPECT_EQ(GetListItemText(kModList, 0, 1), "模组一");
    EXPECT_EQ(GetListItemText(kModList, 0, kPathColumn),
              temp_.Shown("client/mods/workshop-1/modinfo.lua"));
    EXPECT_EQ(GetListItemText(kModList, 1, 0), "2");
    EXPECT_EQ(GetListItemText(kModList, 1, 1), "Second Mod");
    EXPECT_EQ(GetListItemText(kModList, 1, kPathColumn),
              temp_.Shown("client/mods/workshop-2/modinfo.lua"));
    FillFormAndGenerate();
  });
  EXPECT_EQ(ReadTestFile(temp_ / "server\\mods\\workshop-1\\scripts\\main.lua"), "return 1\n");
  EXPECT_EQ(ReadTestFile(temp_ / "server\\mods\\workshop-2\\images\\icon.tex"),
            std::string("\0\1\2", 3));
  EXPECT_FALSE(TestPathExists(temp_ / "server\\mods\\workshop-3"));
  EXPECT_EQ(ReadTestFile(temp_ / "server\\mods\\dedicated_server_mods_setup.lua"), kSetupAfter);

  // The local cluster and the server's copy are held to the same expectation.
  ExpectFullFormCluster(temp_ / "run\\MyDediServer");
  ExpectFullFormCluster(documents.Cluster());
  EXPECT_TRUE(state_.listedMods.empty()) << "released at the end of the run";
  EXPECT_EQ(Messages(), std::vector<Text>{"创建存档完成，路径：" + documents.ShownCluster()});
  EXPECT_EQ(ReadTestFile(temp_ / "run\\tamberlode.ini"), settings)
      << "folders saved in the system's own form are read, and the file is left as it is";
}

TEST_F(GenerateTest, FailedModCopyIsReportedAndKeepsTheServerCopy) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // The server's mods folder cannot take the mods: a file stands in its place.
  WriteTestFile(temp_ / "server2\\mods", "not a folder");
  // Replaces the settings from SetUp so that the server root is server2, whose mods path is a
  // file.
  WriteTestFile(temp_ / "run\\tamberlode.ini",
                "[1]\r\n1=" + (temp_ / "client") + "\r\n2=" + (temp_ / "server2") + "\r\n");
  RunWithUser([&] {
    // Written after the start, so the program does not take it for a remembered cluster when it
    // fills the window.
    WriteTestFile(documents.Cluster() + "\\cluster.ini", "good earlier cluster");
    FillFormAndGenerate();
  });
  EXPECT_EQ(Messages(),
            std::vector<Text>{"生成存档失败，以下项目未完成：\r\n"
                              "这里是一个同名的文件，不是文件夹（移走或改名这个文件）：\r\n" +
                              temp_.Shown("server2/mods")});
  // A failed mod copy must end the generation before the server's cluster is touched: the old file
  // keeps its content and no Master folder appears.
  EXPECT_EQ(ReadTestFile(documents.Cluster() + "\\cluster.ini"), "good earlier cluster");
  EXPECT_FALSE(TestPathExists(documents.Cluster() + "\\Master"));
}

TEST_F(GenerateTest, FailedClusterFileIsReported) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // A folder where the token goes, which a generation writes anew rather than reads.
  MakeTestFolders(Local("cluster_token.txt"));
  // No mod is ticked, so the one failure reported can only come from the cluster's files.
  RunWithUser([] { null_ui::Click(kGenerateButton); });
  EXPECT_EQ(
      Messages(),
      std::vector<Text>{"生成存档失败，以下项目未完成：\r\n"
                        "这里是一个同名的文件夹，挡住了要写入的文件（移走或改名这个文件夹）：\r\n" +
                        temp_.Shown("run/MyDediServer/cluster_token.txt")});
}

TEST_F(GenerateTest, AServerCopyPlaceThatCannotBeWrittenStopsTheGenerationBeforeAnyCopy) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // The game's folder ("Klei" in the documents, ".klei" in the home folder) is a file.
  const Text game = FolderOfPath(FolderOfPath(documents.Cluster()));
  RunWithUser([&] {
    WriteTestFile(game, "a file where the folder goes");
    null_ui::Click(kGenerateButton);
  });
  // The file is named as the user reads paths: the shown cluster folder two folders up.
  Text shownGame = documents.ShownCluster();
  // Each pass cuts the path at its last separator, of either kind, since the shown form differs
  // between systems. The path must hold at least two separators.
  for (int up = 0; up < 2; ++up) shownGame.resize(shownGame.find_last_of("/\\"));
  EXPECT_EQ(Messages(),
            (std::vector<Text>{"生成存档失败，以下项目未完成：\r\n"
                               "这里是一个同名的文件，不是文件夹（移走或改名这个文件）：\r\n" +
                               shownGame}));
  // A missing file reads as "<missing>". Only the server's place is blocked, yet the local cluster
  // is not written either.
  EXPECT_EQ(ReadTestFile(Local("Master\\modoverrides.lua")), "<missing>");
  EXPECT_EQ(ReadTestFile(game), "a file where the folder goes");
}

// The box is on for a Steam edition server until switched off, and the settings file remembers
// it; off, the server's file stays as it is. WeGame's edition has nothing to write there.
TEST_F(GenerateTest, TheServerModsSetupBoxIsRememberedAndSwitchesTheFileOff) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
#ifdef _WIN32
  const bool steam = false;
#else
  const bool steam = true;
#endif
  RunWithUser([&] {
    EXPECT_EQ(GetChecked(kServerModsSetupCheck), steam ? 1 : 0);
    EXPECT_EQ(null_ui::ControlEnabled(kServerModsSetupCheck), steam);
    if (steam) null_ui::Click(kServerModsSetupCheck);
    // Holds on both systems: switched off by the click on Steam's edition, never on for the other.
    EXPECT_EQ(GetChecked(kServerModsSetupCheck), 0);
    FillFormAndGenerate();
  });
  EXPECT_EQ(ReadTestFile(temp_ / "server\\mods\\dedicated_server_mods_setup.lua"), "-- kept\n");
  // The box governs the setup file alone; the mods are still copied.
  EXPECT_TRUE(TestPathExists(temp_ / "server\\mods\\workshop-1\\modinfo.lua"));
  if (!steam) return;
  EXPECT_EQ(ReadSetting(temp_ / "run\\tamberlode.ini", "1", "ServerModsSetup"), "0");
  // Writing the one setting must keep the other lines of the file.
  EXPECT_NE(ReadTestFile(temp_ / "run\\tamberlode.ini").find("ClusterKey=abcdefghijklmn"),
            std::string::npos);
  // The second start has to find the box off from the settings file; the click then turns it on
  // again and the stored value goes back to 1.
  RunWithUser([] {
    EXPECT_EQ(GetChecked(kServerModsSetupCheck), 0);
    null_ui::Click(kServerModsSetupCheck);
  });
  EXPECT_EQ(ReadSetting(temp_ / "run\\tamberlode.ini", "1", "ServerModsSetup"), "1");
}

// However a line break got into a field (typed, pasted, set by a program), the generation is
// refused before anything is copied or written, with the field named.
TEST_F(GenerateTest, LineBreakInAFieldIsRefusedBeforeAnythingIsWritten) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << "only inside a throw-away Wine prefix";
  const auto before = ReadTestFile(temp_ / "server\\mods\\dedicated_server_mods_setup.lua");
  RunWithUser([] {
    // One mod is ticked so that its absence from the server afterwards proves the refusal came
    // before the copies.
    SetListItemChecked(kModList, 0, true);
    null_ui::TypeText(kNameEdit, "我的服务器");
    // U+2028 is a line separator outside ASCII, so a check for carriage return and line feed alone
    // would let it through, and the text after it would read like a setting of its own.
    null_ui::TypeText(kDescriptionEdit, Utf8ToAnsi(Utf8(u8"first line\u2028max_players = 64")));
    null_ui::Click(kGenerateButton);
  });
  EXPECT_EQ(Messages(), std::vector<Text>{"“服务器描述”中有换行符或其他控制字符，不能写入存档。"
                                          "请删除后重新生成；没有复制或写入任何文件。"});
  EXPECT_FALSE(TestPathExists(temp_ / "run\\MyDediServer"));
  EXPECT_FALSE(TestPathExists(temp_ / "server\\mods\\workshop-1"));
  EXPECT_EQ(ReadTestFile(temp_ / "server\\mods\\dedicated_server_mods_setup.lua"), before);
}

// A dedicated server that runs the cluster: the window says which shard and process, and nothing
// is copied or written.
TEST_F(GenerateTest, ARunningServerIsNamedAndNothingIsWritten) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  std::vector<Text> asked;
  // Replaces the look-up of running servers with one that reports a single shard and notes which
  // server root it was asked about.
  state_.runningShards = [&](const Text& serverRoot) {
    asked.push_back(serverRoot);
    return std::vector<RunningShard>{{"Caves", 4321}};
  };
  RunWithUser(FillFormAndGenerate);
  // One entry means the look-up was made once in the whole run, for the configured server.
  EXPECT_EQ(asked, std::vector<Text>{temp_ / "server"});
  EXPECT_EQ(Messages(),
            std::vector<Text>{
                "专用服务器正在运行存档 MyDediServer：分片 Caves（进程 4321）。\r\n"
                "服务器每次保存时都会把世界设置写回存档，这时生成的内容会被它覆盖。请先停止服务器（"
                "在它的控制台输入 c_shutdown()，它会先保存再退出），然后重新生成。\r\n"
                "没有生成存档，没有复制或写入任何文件。"});
  EXPECT_FALSE(TestPathExists(temp_ / "run\\MyDediServer"));
  EXPECT_FALSE(TestPathExists(temp_ / "server\\mods\\workshop-1"));
  EXPECT_FALSE(TestPathExists(documents.Cluster()));
}

TEST_F(GenerateTest, SettingsFileThatBecameUnreadableStopsTheGeneration) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << "only inside a throw-away Wine prefix";
  const Text ini = temp_ / "run\\tamberlode.ini";
  const std::string unreadable("\0\0\0", 3);
  RunWithUser([&] {
    // The settings were readable at the start and become three zero bytes only now, so it is the
    // generation that has to notice.
    WriteTestFile(ini, unreadable);
    null_ui::Click(kGenerateButton);
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("无法读取设置文件：" + temp_.Shown("run/tamberlode.ini")),
            Text::npos)
      << Messages()[0];
  EXPECT_NE(Messages()[0].find("没有生成存档。"), Text::npos) << Messages()[0];
  EXPECT_FALSE(TestPathExists(temp_ / "run\\MyDediServer"));
  // The unreadable file must not be replaced by a fresh one, which would lose whatever it held.
  EXPECT_EQ(ReadTestFile(ini), unreadable);
}

#ifndef _WIN32
// Without a home folder the Linux server's cluster folder cannot be named.
TEST_F(GenerateTest, NoHomeFolderKeepsTheLocalCluster) {
  const struct {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"HOME unset", [] { unsetenv("HOME"); }},
      {"HOME missing",
       [this] { setenv("HOME", platform::NativePath(temp_ / "nowhere").string().c_str(), 1); }},
      {"HOME a file",
       [this] {
         WriteTestFile(temp_ / "home-file", "not a folder");
         setenv("HOME", platform::NativePath(temp_ / "home-file").string().c_str(), 1);
       }},
      {"HOME relative", [] { setenv("HOME", "home", 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the dialogs of the case before, so that each case sees exactly one message.
    null_ui::Reset();
    TestServerCopyFolder documents(temp_ / "home");
    // Comes after the folder above is set up, so that this case's HOME is the one in force when
    // the program starts.
    c.arrange();
    RunWithUser([] { null_ui::Click(kGenerateButton); });
    EXPECT_EQ(Messages(), std::vector<Text>{"找不到主文件夹，存档只生成在：" +
                                            temp_.Shown("run/MyDediServer")});
    // No token was typed, so the file exists and is empty; a missing one would read as
    // "<missing>".
    EXPECT_EQ(ReadTestFile(Local("cluster_token.txt")), "");
    EXPECT_FALSE(TestPathExists(documents.Cluster()));
    // A relative HOME must not be resolved into a folder beside the settings file.
    EXPECT_FALSE(TestPathExists(temp_ / "run\\home"));
  }
}

// Folders saved by this version: Linux form, UTF-8, a folder name outside ASCII.
TEST_F(GenerateTest, FoldersSavedInLinuxFormAndUtf8AreRead) {
  TestServerCopyFolder documents(temp_ / "home");
  // This client folder holds one mod, hence the single row expected below instead of two.
  WriteTestFile(temp_ / "客户端\\mods\\workshop-1\\modinfo.lua",
                Utf8(u8"name = \"模组一\"\nall_clients_require_mod = true\n"));
  const std::string settings =
      "[1]\r\n1=" + Utf8(temp_.Shown("客户端")) + "\r\n2=" + Utf8(temp_.Shown("server")) + "\r\n";
  WriteTestFile(temp_ / "run\\tamberlode.ini", settings);
  RunWithUser([&] {
    ASSERT_EQ(GetListItemCount(kModList), 1);
    EXPECT_EQ(GetListItemText(kModList, 0, kPathColumn),
              temp_.Shown("客户端/mods/workshop-1/modinfo.lua"));
    SetListItemChecked(kModList, 0, true);
    null_ui::Click(kGenerateButton);
  });
  EXPECT_EQ(Messages(), std::vector<Text>{"创建存档完成，路径：" + documents.ShownCluster()});
  EXPECT_EQ(ReadTestFile(temp_ / "server\\mods\\workshop-1\\modinfo.lua"),
            Utf8(u8"name = \"模组一\"\nall_clients_require_mod = true\n"));
  // Settings in this form are read without being rewritten into another.
  EXPECT_EQ(ReadTestFile(temp_ / "run\\tamberlode.ini"), settings);
}
#endif

TEST_F(GenerateTest, CancelInTheProgressDialogLeavesTheServerAndTheClustersAsTheyWere) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // Taken before the run and compared as a whole afterwards, so a half-copied file or a leftover
  // temporary one would show too.
  const auto before = TreeSnapshot(temp_ / "server");
  // The user presses 取消 once the count and one file were shown.
  null_ui::ScriptProgressAnswer(2, null_ui::ProgressAnswer::Cancel);
  RunWithUser([] { FillFormAndGenerate(); });
  EXPECT_EQ(Messages(), std::vector<Text>{"已取消生成：模组没有复制到服务器，存档没有生成，" +
                                          kPlace + "中的存档没有改动。"});
  EXPECT_EQ(TreeSnapshot(temp_ / "server"), before);
  EXPECT_FALSE(TestPathExists(Local("")));
  EXPECT_FALSE(TestPathExists(documents.Cluster()));
  // Two reports and no more: nothing is shown after the one that was answered with cancel.
  ASSERT_EQ(null_ui::ShownProgress().size(), 2u);
  // Four files because each of the two ticked mods has two: a modinfo.lua and one more. They are a
  // few bytes each, which rounds to 0.0 MB.
  EXPECT_EQ(null_ui::ShownProgress()[0].text, "正在复制模组：文件 0/4，0.0/0.0 MB");
  EXPECT_EQ(null_ui::ShownProgress()[0].permille, 0);
  // The mods are copied side by side: the first file is of one of them.
  const Text second = null_ui::ShownProgress()[1].text;
  // Searching backwards from position 0 matches only at the start of the text. The count is still
  // 0/4, as no file is finished yet.
  EXPECT_TRUE(second.rfind("正在复制模组 workshop-1：文件 0/4", 0) == 0 ||
              second.rfind("正在复制模组 workshop-2：文件 0/4", 0) == 0)
      << second;
}

TEST_F(GenerateTest, ClosingTheWindowDuringTheCopiesStopsThemAndEndsTheProgram) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const auto before = TreeSnapshot(temp_ / "server");
  // Here the third report closes the main window instead of cancelling, so the copies have already
  // begun.
  null_ui::ScriptProgressAnswer(3, null_ui::ProgressAnswer::CloseMainWindow);
  bool closed = false;
  RunWithUser([&] {
    FillFormAndGenerate();
    // Read inside the user's part, right after the click, because the window is gone in any case
    // once the program has ended.
    closed = !null_ui::MainWindowShown();
  });
  EXPECT_TRUE(closed);
  EXPECT_TRUE(Messages().empty()) << "a closed window tells nothing";
  // Closing has to undo the copies just as cancelling does, leaving the server's folder exactly as
  // before.
  EXPECT_EQ(TreeSnapshot(temp_ / "server"), before);
  EXPECT_FALSE(TestPathExists(Local("")));
  EXPECT_FALSE(TestPathExists(documents.Cluster()));
}

}  // namespace

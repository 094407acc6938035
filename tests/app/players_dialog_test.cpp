// Who may play, in the window: the players button opens the lists of the cluster the server has,
// what the user changes there stays with the form, and the generation merges it into the files as
// they are then.
#include <gtest/gtest.h>

#include <functional>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"
#include "ui/controls.h"
#include "ui/lists_dialog.h"
#include "ui/null/null_window_system.h"

namespace {

class PlayersDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    null_ui::Reset();
    MakeTestFolders(temp_ / "client\\mods");
    WriteTestFile(temp_ / "run\\tamberlode.ini", "[1]\r\n1=" + (temp_ / "client") +
                                                     "\r\n2=" + (temp_ / "server") +
                                                     "\r\nClusterKey=abcdefghijklmn\r\n");
  }

  void Run(const std::function<void()>& user) {
    null_ui::SetUserSession(user);
    ASSERT_EQ(RunProgramIn(ProgramFoldersIn(temp_ / "run"), TestReader(), state_), 0);
  }

  Text Local() const { return temp_ / "run\\MyDediServer"; }

  TempFolder temp_;
  ProgramState state_;
};

TEST_F(PlayersDialogTest, TheListsOpenAsTheServersCopyHoldsThem) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text server = documents.Cluster();
  WriteTestFile(server + "\\cluster.ini",
                "[GAMEPLAY]\r\nmax_players = 6\r\n[NETWORK]\r\nwhitelist_slots = 2\r\n");
  WriteTestFile(server + "\\adminlist.txt", "\xEF\xBB\xBFKU_admin\r\n");
  WriteTestFile(server + "\\whitelist.txt", Utf8(u8"好友小王\nKU_friend\n\n"));
  WriteTestFile(Local() + "\\cluster.ini", "[NETWORK]\r\n");
  WriteTestFile(Local() + "\\blocklist.txt", "KU_local\n");
  Run([] { null_ui::Click(kPlayersButton); });
  ASSERT_EQ(null_ui::ShownListsDialogs().size(), 1u);
  const ListsDialog& shown = null_ui::ShownListsDialogs()[0];
  EXPECT_EQ(shown.title, "玩家名单");
  ASSERT_EQ(shown.lists.size(), 3u);
  const std::vector<Text> labels = {"管理员", "白名单", "黑名单"};
  const std::vector<std::vector<Text>> entries = {{"KU_admin"}, {"好友小王", "KU_friend"}, {}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shown.lists[i].label, labels[i]);
    EXPECT_EQ(shown.lists[i].entries, entries[i]);
  }
  EXPECT_EQ(shown.shown("好友小王"), "好友小王（不是 Klei ID）");
  EXPECT_EQ(shown.shown("KU_friend"), "KU_friend");
  // The places go up to the player count the form shows.
  EXPECT_EQ(shown.numberLabel, "预留名额（0–6）：");
  EXPECT_EQ(shown.numberList, 1);
  EXPECT_EQ(shown.number, 2);
  EXPECT_EQ(shown.numberMax, 6);
}

// The user adds, removes and sets the places; a ban the server appends while the window is open
// stays; the next dialog opens with what was changed; 取消 keeps it.
TEST_F(PlayersDialogTest, ChangesAreKeptWithTheFormAndMergedByTheGeneration) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text server = documents.Cluster();
  WriteTestFile(server + "\\cluster.ini", "[GAMEPLAY]\r\nmax_players = 12\r\n");
  WriteTestFile(server + "\\blocklist.txt", "KU_old\r\n");
  WriteTestFile(server + "\\whitelist.txt", Utf8(u8"好友小王\r\n"));
  int opened = 0;
  null_ui::PlayListsDialogs([&](null_ui::OpenLists& open) {
    ++opened;
    if (opened == 1) {
      EXPECT_FALSE(open.model.Add(0, "张三"));
      EXPECT_NE(open.model.Notice().find("不是 Klei 用户 ID"), Text::npos);
      EXPECT_TRUE(open.model.Add(0, "  ku_Admin1 "));
      EXPECT_TRUE(open.model.Add(2, "KU_troll"));
      open.model.Remove(2, {0});  // KU_old
      open.model.Remove(1, {0});  // the line that is no ID
      open.model.SetNumber(4);
      return true;
    }
    // Opened again: what was changed, over what the server holds now.
    EXPECT_EQ(open.model.Entries(0), std::vector<Text>{"KU_Admin1"});
    EXPECT_EQ(open.model.Entries(1), std::vector<Text>{});
    EXPECT_EQ(open.model.Entries(2), (std::vector<Text>{"KU_cheater", "KU_troll"}));
    EXPECT_EQ(open.model.Number(), 4);
    open.model.Add(1, "KU_friend");
    return false;
  });
  Run([&] {
    null_ui::Click(kPlayersButton);
    // The server bans someone meanwhile.
    WriteTestFile(server + "\\blocklist.txt", "KU_old\r\nKU_cheater\r\n");
    null_ui::Click(kPlayersButton);
    null_ui::Click(kGenerateButton);
  });
  ASSERT_EQ(opened, 2);
  EXPECT_EQ(ReadTestFile(server + "\\adminlist.txt"), "KU_Admin1\n");
  EXPECT_EQ(ReadTestFile(server + "\\whitelist.txt"), "");
  EXPECT_EQ(ReadTestFile(server + "\\blocklist.txt"), "KU_cheater\nKU_troll\n");
  EXPECT_EQ(ReadTestFile(Local() + "\\blocklist.txt"), "KU_troll\n");
  EXPECT_FALSE(TestPathExists(Local() + "\\whitelist.txt")) << "it had nothing to remove";
  for (const Text& cluster : {server, Local()}) {
    EXPECT_NE(ReadTestFile(cluster + "\\cluster.ini").find("whitelist_slots = 4\r\n"),
              std::string::npos)
        << Utf8(cluster);
  }
}

// Once a generation wrote the changes, they are the files' own: what the server writes after it
// is kept by the next generation, and the places follow the file again.
TEST_F(PlayersDialogTest, AGenerationLetsGoOfTheChangesItWrote) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text server = documents.Cluster();
  WriteTestFile(server + "\\cluster.ini", "[GAMEPLAY]\r\nmax_players = 12\r\n");
  WriteTestFile(server + "\\blocklist.txt", "KU_1\n");
  null_ui::PlayListsDialogs([](null_ui::OpenLists& open) {
    open.model.Remove(2, {0});
    open.model.SetNumber(3);
    return true;
  });
  Run([&] {
    null_ui::Click(kPlayersButton);
    null_ui::Click(kGenerateButton);
    EXPECT_EQ(ReadTestFile(server + "\\blocklist.txt"), "");
    // The owner bans the same player again in the game, and edits the places by hand.
    WriteTestFile(server + "\\blocklist.txt", "KU_1\n");
    const std::string ini = ReadTestFile(server + "\\cluster.ini");
    const size_t at = ini.find("whitelist_slots = 3");
    ASSERT_NE(at, std::string::npos);
    WriteTestFile(server + "\\cluster.ini",
                  ini.substr(0, at) + "whitelist_slots = 5" + ini.substr(at + 19));
    null_ui::Click(kGenerateButton);
  });
  EXPECT_EQ(ReadTestFile(server + "\\blocklist.txt"), "KU_1\n");
  EXPECT_NE(ReadTestFile(server + "\\cluster.ini").find("whitelist_slots = 5\r\n"),
            std::string::npos);
}

// A list that cannot be read is named, and no dialog opens over lists it could not show.
TEST_F(PlayersDialogTest, AListThatCannotBeReadIsNamedAndNoDialogOpens) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  WriteTestFile(documents.Cluster() + "\\cluster.ini", "[NETWORK]\r\n");
  Run([&] {
    WriteTestFile(documents.Cluster() + "\\adminlist.txt", "KU_1\n\xB7\xFE\n");
    null_ui::Click(kPlayersButton);
  });
  EXPECT_TRUE(null_ui::ShownListsDialogs().empty());
  ASSERT_EQ(null_ui::ShownDialogs().size(), 1u);
  const Text message = null_ui::ShownDialogs()[0].text;
  EXPECT_NE(message.find("adminlist.txt"), Text::npos) << message;
  EXPECT_NE(message.find("它不是 UTF-8 编码的文本"), Text::npos) << message;
  EXPECT_NE(message.find("玩家名单无法打开。"), Text::npos) << message;
}

// Places set for more players than the form then shows are as many as there are players.
TEST_F(PlayersDialogTest, PlacesFollowALoweredPlayerCount) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  null_ui::PlayListsDialogs([](null_ui::OpenLists& open) {
    EXPECT_EQ(open.dialog.numberMax, 12);
    open.model.SetNumber(10);
    return true;
  });
  Run([] {
    null_ui::Click(kPlayersButton);
    null_ui::SelectComboItem(kPlayersCombo, 0);  // 6
    null_ui::Click(kGenerateButton);
  });
  EXPECT_NE(ReadTestFile(documents.Cluster() + "\\cluster.ini").find("whitelist_slots = 6\r\n"),
            std::string::npos);
}

// While a dedicated server runs the cluster the dialog says, in one line, that its changes wait
// for the server to stop.
TEST_F(PlayersDialogTest, WhileTheServerRunsTheDialogSaysSo) {
  std::vector<RunningShard> running;
  state_.runningShards = [&](const Text& serverRoot) {
    EXPECT_EQ(serverRoot, temp_ / "server");
    return running;
  };
  Run([&] {
    null_ui::Click(kPlayersButton);
    running = {{Text(), 31}};
    null_ui::Click(kPlayersButton);
  });
  ASSERT_EQ(null_ui::ShownListsDialogs().size(), 2u);
  EXPECT_EQ(null_ui::ShownListsDialogs()[0].topNotice, "");
  EXPECT_EQ(null_ui::ShownListsDialogs()[1].topNotice,
            "服务器正在运行：这里的修改要在服务器停止后重新生成才会生效。");
}

}  // namespace

// The world's options in the window: read from the server's scripts when the button is first
// pressed, shown on a page for each shard with the remembered cluster's values, kept with the form
// and written by the generation.
#include <gtest/gtest.h>

#include <functional>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "tests/support/game_scripts.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"
#include "ui/choices_dialog.h"
#include "ui/null/null_window_system.h"

namespace {

// Gives each test its own folders: a client, a settings file in "run" that names client and
// server, and a fresh ProgramState. The server folder is only named here. A test that wants the
// world's options has to call WriteGameScripts on it before Run, because the whole window session
// takes place inside Run.
class WorldSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The null window system is driven by free functions that all tests share, so dialogs recorded
    // for an earlier test would otherwise be counted in this one.
    null_ui::Reset();
    MakeTestFolders(temp_ / "client\\mods");
    WriteTestFile(temp_ / "run\\tamberlode.ini", "[1]\r\n1=" + (temp_ / "client") +
                                                     "\r\n2=" + (temp_ / "server") +
                                                     "\r\nClusterKey=abcdefghijklmn\r\n");
  }

  // The session is set first because RunProgramIn plays it and returns only when the program ends.
  // The tests therefore check recorded dialogs and files afterwards. A failed ASSERT here leaves
  // only this helper, not the test that called it.
  void Run(const std::function<void()>& user) {
    null_ui::SetUserSession(user);
    ASSERT_EQ(RunProgramIn(ProgramFoldersIn(temp_ / "run"), TestReader(), state_), 0);
  }

  std::string Written(const Text& relative) const {
    return ReadTestFile(temp_ / ("run\\MyDediServer\\" + relative));
  }

  TempFolder temp_;
  ProgramState state_;
};

TEST_F(WorldSettingsTest, EachShardHasItsPageAndWhatIsChosenIsWritten) {
  // Has to stay alive past Run, since both the remembered cluster and the generated one are looked
  // for through it.
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  WriteGameScripts(temp_ / "server");
  // More spiders in the forest, and rain in the caves, which have none by default.
  null_ui::PlayChoicesDialogs([](null_ui::OpenChoices& open) {
    // Select takes a row and a choice. Rows are counted with their headings and on through both
    // pages: row 3 is the forest's 蜘蛛巢, where choice 2 is 较多, and row 16 is the last row of the
    // caves page, 雨.
    open.model.Select(3, 2);
    open.model.ShowPage(1);
    open.model.Select(16, 1);
    // True accepts the dialog, so the form keeps the choices until the generate button writes
    // them; false would be 取消.
    return true;
  });
  Run([] {
    null_ui::Click(kWorldButton);
    null_ui::Click(kGenerateButton);
  });
  ASSERT_EQ(null_ui::ShownChoicesDialogs().size(), 1u);
  // The record holds the dialog as it opened. Row 3 is thus still expected at choice 1 below,
  // although the session moved it to 2.
  const ChoicesDialog& shown = null_ui::ShownChoicesDialogs()[0];
  EXPECT_EQ(shown.title, "世界设置");
  EXPECT_EQ(shown.pages, (std::vector<Text>{"地上", "洞穴"}));
  // Each row is flattened to its page number, a # for a heading, and its label, so one comparison
  // covers order, page and kind together.
  std::vector<Text> rows;
  for (const ChoiceRow& row : shown.rows) {
    rows.push_back(IntToText(row.page) + (row.heading ? " # " : " ") + row.label);
  }
  EXPECT_EQ(rows,
            (std::vector<Text>{"0 # 世界生成 · 全局（仅对新生成的世界生效）", "0 生物群落",
                               "0 # 世界生成 · 敌对生物（仅对新生成的世界生效）", "0 蜘蛛巢",
                               "0 # 世界设置 · 全局", "0 秋天", "0 Winter", "0 # 世界设置 · 世界",
                               "0 雨", "1 # 世界生成 · 全局（仅对新生成的世界生效）", "1 生物群落",
                               "1 # 世界生成 · 敌对生物（仅对新生成的世界生效）", "1 蜘蛛巢",
                               "1 蝙蝠", "1 # 世界设置 · 世界", "1 earthquakes", "1 雨"}));
  // The suffix （默认） marks the value that applies without an entry, whatever the choice itself is
  // called. That gives 默认（默认） here and 无（默认） for the rain in the caves.
  EXPECT_EQ(shown.rows[3].choices, (std::vector<Text>{"无", "默认（默认）", "较多"}));
  EXPECT_EQ(shown.rows[3].selected, 1);
  EXPECT_EQ(shown.rows[16].choices, (std::vector<Text>{"无（默认）", "默认", "较多"}));
  EXPECT_EQ(shown.rows[16].selected, 0);
  EXPECT_NE(ChoiceHoverText(shown.rows[3], 1).find("只在生成新世界时生效"), Text::npos);
  // Only entries that differ from the shard's own defaults are written, so the untouched rows do
  // not appear.
  EXPECT_EQ(Written("Master\\worldgenoverride.lua"),
            "return {\n    override_enabled = true,\n    overrides = {\n"
            "        spiders = \"often\",\n    },\n}\n");
  // For the caves "default" is a real change, because their rain starts at 无; it has to be written
  // out or the rain would stay off.
  EXPECT_EQ(Written("Caves\\worldgenoverride.lua"),
            "return {\n    override_enabled = true,\n    preset = \"DST_CAVE\",\n"
            "    overrides = {\n        weather = \"default\",\n    },\n}\n");
}

// The remembered cluster's values open the dialog; 取消 leaves the owner's file as it is.
TEST_F(WorldSettingsTest, TheRememberedValuesOpenItAndCancelKeepsTheOwnersFile) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  WriteGameScripts(temp_ / "server");
  // The comment and the one-line layout make any rewriting of the file visible in the comparison
  // at the end, even one that kept the values.
  const std::string owners =
      "-- the owner's\nreturn { override_enabled = true, overrides = { spiders = \"never\" } }\n";
  WriteTestFile(documents.Cluster() + "\\cluster.ini", "[GAMEPLAY]\r\nmax_players = 6\r\n");
  WriteTestFile(documents.Cluster() + "\\Master\\worldgenoverride.lua", owners);
  null_ui::PlayChoicesDialogs([](null_ui::OpenChoices&) { return false; });
  Run([] {
    null_ui::Click(kWorldButton);
    // Generating after the cancel matters: the file has to come through a generation unchanged,
    // not merely through a closed dialog.
    null_ui::Click(kGenerateButton);
  });
  ASSERT_EQ(null_ui::ShownChoicesDialogs().size(), 1u);
  EXPECT_EQ(null_ui::ShownChoicesDialogs()[0].rows[3].selected, 0) << "无, the owner's";
  EXPECT_EQ(ReadTestFile(documents.Cluster() + "\\Master\\worldgenoverride.lua"), owners);
}

// A preset's values are what the server applies without the owner's entries: the dialog marks
// and opens with them, and a change back to the default is written as such.
TEST_F(WorldSettingsTest, APresetsValuesAreMarkedAndADefaultChosenIsWritten) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  WriteGameScripts(temp_ / "server");
  WriteTestFile(documents.Cluster() + "\\cluster.ini", "[GAMEPLAY]\r\nmax_players = 6\r\n");
  WriteTestFile(documents.Cluster() + "\\Master\\worldgenoverride.lua",
                "return { override_enabled = true, preset = \"SURVIVAL_DEFAULT_PLUS\",\n"
                "  overrides = { winter = \"shortseason\" } }\n");
  null_ui::PlayChoicesDialogs([](null_ui::OpenChoices& open) {
    // The preset has spiders at 较多, so going back to 默认 differs from what the server would apply
    // and needs an entry of its own.
    open.model.Select(3, 1);  // spiders: 默认
    return true;
  });
  Run([] {
    null_ui::Click(kWorldButton);
    null_ui::Click(kGenerateButton);
  });
  ASSERT_EQ(null_ui::ShownChoicesDialogs().size(), 1u);
  const ChoicesDialog& shown = null_ui::ShownChoicesDialogs()[0];
  EXPECT_EQ(shown.rows[3].choices, (std::vector<Text>{"无", "默认", "较多（默认）"}));
  EXPECT_EQ(shown.rows[3].selected, 2);
  // Row 5 is 秋天, which the preset lengthens. Row 6 is Winter, where the preset keeps 默认 and the
  // owner's "shortseason" opens the row at choice 0, so the mark and the selection fall on
  // different choices.
  EXPECT_EQ(shown.rows[5].choices, (std::vector<Text>{"短", "默认", "长（默认）"}));
  EXPECT_EQ(shown.rows[5].selected, 2);
  EXPECT_EQ(shown.rows[6].choices, (std::vector<Text>{"短", "默认（默认）", "长"}));
  EXPECT_EQ(shown.rows[6].selected, 0);
  // The new entry is added behind the owner's last one; the preset, the winter entry and the line
  // layout stay as they were.
  EXPECT_EQ(ReadTestFile(documents.Cluster() + "\\Master\\worldgenoverride.lua"),
            "return { override_enabled = true, preset = \"SURVIVAL_DEFAULT_PLUS\",\n"
            "  overrides = { winter = \"shortseason\", spiders = \"default\" } }\n");
}

// While a dedicated server runs the cluster the dialog says, in one line, that its changes wait
// for the server to stop.
TEST_F(WorldSettingsTest, WhileTheServerRunsTheDialogSaysSo) {
  WriteGameScripts(temp_ / "server");
  std::vector<RunningShard> running;
  std::vector<Text> asked;
  // Captures by reference, so the session can start a server between two presses by changing the
  // list.
  state_.runningShards = [&](const Text& serverRoot) {
    asked.push_back(serverRoot);
    return running;
  };
  Run([&] {
    null_ui::Click(kWorldButton);
    running = {{"Master", 12}};
    null_ui::Click(kWorldButton);
  });
  // The question is put anew at each press, with the server's root folder, so the notice follows
  // the server's state and not that of the first press.
  EXPECT_EQ(asked, (std::vector<Text>{temp_ / "server", temp_ / "server"}));
  ASSERT_EQ(null_ui::ShownChoicesDialogs().size(), 2u);
  EXPECT_EQ(null_ui::ShownChoicesDialogs()[0].topNotice, "");
  EXPECT_EQ(null_ui::ShownChoicesDialogs()[1].topNotice,
            "服务器正在运行：这里的修改要在服务器停止后重新生成才会生效。");
}

// No scripts are written here, neither for the server nor for the client. The press then has to
// end in one plain message naming both places, with no choices dialog.
TEST_F(WorldSettingsTest, WithoutTheGamesScriptsItSaysWhereItLooked) {
  Run([] { null_ui::Click(kWorldButton); });
  EXPECT_TRUE(null_ui::ShownChoicesDialogs().empty());
  ASSERT_EQ(null_ui::ShownDialogs().size(), 1u);
  const Text& message = null_ui::ShownDialogs()[0].text;
  EXPECT_NE(message.find(temp_ / "server\\data\\databundles\\scripts.zip"), Text::npos);
  EXPECT_NE(message.find(temp_ / "client\\data\\databundles\\scripts.zip"), Text::npos);
}

}  // namespace

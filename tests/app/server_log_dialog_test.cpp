// The server's logs in the window: the log dialog's pages, and the marks of the mods the last run
// blamed in the mod list.
#include <gtest/gtest.h>

#include <functional>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"
#include "ui/controls.h"
#include "ui/log_dialog.h"
#include "ui/null/null_window_system.h"

namespace {

// Master's log: an earlier run, then one whose Health Info fails in its own code.
const char kFailedRun[] =
    "[00:00:01]: About to start a shard with these settings:\n"
    "[00:00:02]: Sim paused\n"
    "[00:10:00]: About to start a shard with these settings:\n"
    "[00:10:01]: Loading mod: workshop-111 (Health Info) Version:1.2\n"
    "[00:10:01]: Loading mod: workshop-333 (API Library) Version:0.9\n"
    "[00:10:02]: [string \"../mods/workshop-111/modmain.lua\"]:12: attempt to index a nil value\n"
    "[00:10:02]: LUA ERROR stack traceback:\n"
    "    ../mods/workshop-111/modmain.lua:12 in (main) chunk\n";

// Each test gets its own temporary folder with two installed mods and a settings file, and adds
// the cluster and its log before calling Run, because the list's marks are read as the program
// starts.
class ServerLogDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    null_ui::Reset();
    WriteMod("workshop-111", "Health Info");
    WriteMod("workshop-333", "API Library");
    // Both folders are already named in the settings, so the start has no folder to ask for and a
    // test sees just the dialogs it causes itself.
    WriteTestFile(temp_ / "run\\tamberlode.ini", "[1]\r\n1=" + (temp_ / "client") +
                                                     "\r\n2=" + (temp_ / "server") +
                                                     "\r\nClusterKey=abcdefghijklmn\r\n");
  }

  void WriteMod(const std::string& key, const std::string& name) {
    WriteTestFile(temp_ / ("client\\mods\\" + key + "\\modinfo.lua"),
                  "name = \"" + name + "\"\nall_clients_require_mod = true\n");
  }

  // The server's cluster, which enables both mods.
  static void WriteCluster(const Text& cluster) {
    // Only files for Master are written here. Nothing is made for Caves, and the first test counts
    // on that for the page of a shard without a log.
    WriteTestFile(cluster + "\\cluster.ini", "[GAMEPLAY]\r\nmax_players = 6\r\n");
    WriteTestFile(cluster + "\\Master\\modoverrides.lua",
                  "return { [\"workshop-111\"] = { enabled = true },"
                  " [\"workshop-333\"] = { enabled = true } }");
  }

  // Plays the given actions as the user's session and returns once the program has ended. The
  // ASSERT leaves just this helper, so a failed run is recorded but the calling test goes on.
  void Run(const std::function<void()>& user) {
    null_ui::SetUserSession(user);
    ASSERT_EQ(RunProgramIn(ProgramFoldersIn(temp_ / "run"), TestReader(), state_), 0);
  }

  // The list's row whose name ends with the mod's name; -1 when none does.
  static int RowOf(const Text& name) {
    // Compares the end of the shown text, because a blamed mod has 【出错】 in front of its name:
    // "Health Info" finds the row marked or not. The size test comes first, as the unsigned
    // subtraction would wrap around for a shorter row.
    for (int row = 0; row < GetListItemCount(kModList); ++row) {
      const Text shown = GetListItemText(kModList, row, kNameColumn);
      if (shown.size() >= name.size() &&
          shown.compare(shown.size() - name.size(), Text::npos, name) == 0) {
        return row;
      }
    }
    return -1;
  }

  TempFolder temp_;
  ProgramState state_;
};

// Covers a whole dialog in one run: a first page with a verdict, a finding and the log, and a
// second page for a shard that has nothing to read.
TEST_F(ServerLogDialogTest, AFailedRunShowsItsVerdictFindingsAndLogAndAShardThatNeverRan) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text cluster = documents.Cluster();
  WriteCluster(cluster);
  WriteTestFile(cluster + "\\Master\\server_log.txt", kFailedRun);
  // Starts at a value the check below does not expect, so the test fails if the dialog never opens
  // and the callback never runs.
  int activated = -2;
  Text detail;
  // Set before Run, since the dialog opens and closes inside the session. The finding is activated
  // first and the detail read after it, so the detail checked is that of finding 0.
  null_ui::PlayLogDialogs([&](null_ui::OpenLog& open) {
    activated = open.model.Activate(0);
    detail = open.model.Detail();
  });
  Run([] { null_ui::Click(kLogButton); });
  // An ASSERT rather than an EXPECT, because the next line takes a reference to the first element.
  ASSERT_EQ(null_ui::ShownLogDialogs().size(), 1u);
  const LogDialog& shown = null_ui::ShownLogDialogs()[0];
  EXPECT_EQ(shown.title, "服务器日志");
  ASSERT_EQ(shown.pages.size(), 2u);

  const LogPage& master = shown.pages[0];
  EXPECT_EQ(master.name, "地上");
  EXPECT_EQ(master.verdict, "Master 上次运行没能启动。");
  const Text failed =
      "模组“Health Info”（workshop-111）出错了：请在列表中取消勾选它，或把它更新到最新版。";
  ASSERT_EQ(master.findings.size(), 1u);
  // The line number counts from the start of the file, beginning at 1: the Lua error is the sixth
  // line of kFailedRun.
  EXPECT_EQ(master.findings[0].text, "第 6 行：" + failed);
  // The log shows the run from its first line, the old run left out.
  EXPECT_EQ(
      master.logLines,
      (std::vector<Text>{
          "[00:10:00]: About to start a shard with these settings:",
          "[00:10:01]: Loading mod: workshop-111 (Health Info) Version:1.2",
          "[00:10:01]: Loading mod: workshop-333 (API Library) Version:0.9",
          "[00:10:02]: [string \"../mods/workshop-111/modmain.lua\"]:12: attempt to index a nil "
          "value",
          "[00:10:02]: LUA ERROR stack traceback:",
          "    ../mods/workshop-111/modmain.lua:12 in (main) chunk"}));
  EXPECT_EQ(master.findings[0].logLine, 3);
  // The note gives the path as the user reads it, so the expected separator follows the one found
  // in the shown cluster path.
  EXPECT_EQ(master.logNote,
            "这次运行的日志，文件在 " + documents.ShownCluster() +
                (documents.ShownCluster().find('/') != Text::npos ? "/Master/server_log.txt"
                                                                  : "\\Master\\server_log.txt"));
  EXPECT_EQ(master.folder, cluster + "\\Master");
  // A double-click on the finding shows its line, and under the list what it means.
  EXPECT_EQ(activated, 3);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // detail begins with the finding's sentence, without its line number.
  EXPECT_EQ(detail.rfind(failed + "\n", 0), 0u) << Utf8(detail);
  EXPECT_NE(detail.find("attempt to index a nil value"), Text::npos) << Utf8(detail);

  // The page is there even without a log, so the user learns that the shard never ran instead of
  // missing it.
  const LogPage& caves = shown.pages[1];
  EXPECT_EQ(caves.name, "洞穴");
  EXPECT_EQ(caves.verdict, "Caves 还没有日志：服务器还没有运行过这个分片。");
  EXPECT_TRUE(caves.findings.empty());
  EXPECT_TRUE(caves.logLines.empty());
  EXPECT_EQ(caves.logNote, "");
  EXPECT_EQ(caves.folder, "") << "nothing to open";
  EXPECT_TRUE(null_ui::ShownDialogs().empty()) << "no log is no error";
}

// No dialog is opened here: the marks have to come from the reading done at the start.
TEST_F(ServerLogDialogTest, TheListMarksTheModTheLastRunBlamedWithWhatTheLogSaid) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text cluster = documents.Cluster();
  WriteCluster(cluster);
  WriteTestFile(cluster + "\\Master\\server_log.txt", kFailedRun);
  Run([] {
    // Read at the start, before any dialog opens.
    const int failed = RowOf("Health Info");
    ASSERT_GE(failed, 0);
    // The mark is only a warning. The mod the cluster enables stays ticked, and unticking it is
    // left to the user, as the hover text asks.
    EXPECT_TRUE(GetListItemChecked(kModList, failed));
    EXPECT_EQ(GetListItemText(kModList, failed, kNameColumn), "【出错】Health Info");
    // The hover text puts the shard's name before the sentence and leaves out the line number that
    // the dialog's finding carries.
    EXPECT_EQ(null_ui::ListItemHover(kModList, failed),
              "地上：模组“Health Info”（workshop-111）出错了：请在列表中取消勾选它，或把它更新到"
              "最新版。");
    const int fine = RowOf("API Library");
    ASSERT_GE(fine, 0);
    // RowOf would accept a marked name as well, so the full text is compared to show that this mod
    // has no mark.
    EXPECT_EQ(GetListItemText(kModList, fine, kNameColumn), "API Library");
    EXPECT_EQ(null_ui::ListItemHover(kModList, fine), "");
  });
}

// The marks follow the logs as the dialog reads them again: a run that went well takes them off.
TEST_F(ServerLogDialogTest, OpeningTheDialogReadsTheLogsAgain) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text cluster = documents.Cluster();
  WriteCluster(cluster);
  WriteTestFile(cluster + "\\Master\\server_log.txt", kFailedRun);
  Run([&] {
    // The mark has to be there first; without this check its absence below would prove nothing.
    ASSERT_EQ(GetListItemText(kModList, RowOf("Health Info"), kNameColumn), "【出错】Health Info");
    // Replaces the whole log while the program runs. Its one run loads both mods and reaches the
    // pause with no error line.
    WriteTestFile(cluster + "\\Master\\server_log.txt",
                  "[00:00:01]: About to start a shard with these settings:\n"
                  "[00:00:02]: Loading mod: workshop-111 (Health Info) Version:1.3\n"
                  "[00:00:02]: Loading mod: workshop-333 (API Library) Version:0.9\n"
                  "[00:00:03]: Sim paused\n");
    // The click is the only action between the new log and the checks, so a mark that is gone was
    // taken off by opening the dialog.
    null_ui::Click(kLogButton);
    EXPECT_EQ(GetListItemText(kModList, RowOf("Health Info"), kNameColumn), "Health Info");
    EXPECT_EQ(null_ui::ListItemHover(kModList, RowOf("Health Info")), "");
  });
  ASSERT_EQ(null_ui::ShownLogDialogs().size(), 1u);
  // The dialog itself was built from the new log too, not from what was read at the start.
  EXPECT_TRUE(null_ui::ShownLogDialogs()[0].pages[0].findings.empty());
}

}  // namespace

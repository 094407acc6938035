// The window opens with the cluster the owner runs: the server's copy, or the copy beside the
// program when the server's has none.
#include <gtest/gtest.h>

#include <functional>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"
#include "ui/controls.h"
#include "ui/null/null_window_system.h"

namespace {

// A cluster as an owner keeps it: edited by hand, LF line ends, comments and all.
const std::string kClusterIni = Utf8(
    u8"[GAMEPLAY]\ngame_mode = endless\nmax_players = 36\npvp = true\n"
    u8"[NETWORK]\n; the name the players see\ncluster_name = 老朋友\n"
    u8"cluster_description = 每周五开\ncluster_password = secret\n"
    u8"[MISC]\nconsole_enabled = true\n[SHARD]\ncluster_key = keepthiskeyabc\n");
// Covers four cases: an enabled mod with options, a bare number as key, a mod switched off, and
// workshop-999, which SetUp does not create and which therefore has no list row.
const std::string kOverrides =
    "return {\n  [\"workshop-2\"] = { enabled = true, configuration_options = { x = 1 } },\n"
    "  [\"3\"] = { enabled = true },\n  [\"workshop-1\"] = { enabled = false },\n"
    "  [\"workshop-999\"] = { enabled = true },\n}\n";

// Tests put the remembered files in place before they start the program, since the form is filled
// before the user session begins. Most then compare the Shown that Open() returns.
class RememberedFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    null_ui::Reset();
    // The tick strings rely on these becoming list rows 0, 1 and 2 in this order.
    for (const char* mod : {"workshop-1", "workshop-2", "workshop-3"}) {
      WriteTestFile(temp_ / ("client\\mods\\" + Text(mod) + "\\modinfo.lua"),
                    "name = folder_name all_clients_require_mod = true");
    }
    WriteTestFile(temp_ / "run\\tamberlode.ini",
                  "[1]\r\n1=" + (temp_ / "client") + "\r\n2=" + (temp_ / "server") + "\r\n");
  }

  // What the form shows once the window is there.
  struct Shown {
    // The numbers start at -1, which is neither ticked nor unticked, so a session that never ran
    // cannot pass for an empty form. radios and ticks hold one '0' or '1' for each button or row.
    Text token, name, description, password, players;
    int pvp = -1, console = -1;
    std::int32_t mode = -1;
    std::string radios, ticks;
  };

  // The controls are read inside the session, while the window is there. The exit code is checked
  // with EXPECT, because ASSERT cannot be used in a function that returns a value.
  Shown Open() {
    Shown shown;
    null_ui::SetUserSession([&] {
      // Filled by position, so the order must follow the fields of Shown. The last two braces
      // leave radios and ticks empty for the loops below to append to.
      shown = {GetControlText(kTokenEdit),
               GetControlText(kNameEdit),
               GetControlText(kDescriptionEdit),
               GetControlText(kPasswordEdit),
               GetComboItemText(kPlayersCombo, GetComboSelection(kPlayersCombo)),
               GetChecked(kPvpCheck),
               GetChecked(kConsoleCheck),
               state_.form.gameMode,
               {},
               {}};
      // The order fixes how the string reads: "100" is survival, "010" wilderness, "001" endless.
      for (const Text& radio : {kSurvivalRadio, kWildernessRadio, kEndlessRadio}) {
        shown.radios += GetChecked(radio) == 1 ? '1' : '0';
      }
      for (int row = 0; row < GetListItemCount(kModList); ++row) {
        shown.ticks += GetListItemChecked(kModList, row) ? '1' : '0';
      }
    });
    EXPECT_EQ(RunProgramIn(ProgramFoldersIn(temp_ / "run"), TestReader(), state_), 0);
    return shown;
  }

  TempFolder temp_;
  ProgramState state_;
};

TEST_F(RememberedFormTest, TheServersCopyFillsTheFormAndTicks) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // The line feed at the end of the file must not reach the token field.
  WriteTestFile(documents.Cluster() + "\\cluster_token.txt", "pds-g^remembered\n");
  WriteTestFile(documents.Cluster() + "\\cluster.ini", kClusterIni);
  WriteTestFile(documents.Cluster() + "\\Master\\modoverrides.lua", kOverrides);
  // The copy beside the program is older; the server's is the one it runs.
  WriteTestFile(temp_ / "run\\MyDediServer\\cluster.ini", "[NETWORK]\ncluster_name = Old\n");
  const Shown shown = Open();
  EXPECT_EQ(shown.token, "pds-g^remembered");
  EXPECT_EQ(shown.name, "老朋友");
  EXPECT_EQ(shown.description, "每周五开");
  EXPECT_EQ(shown.password, "secret");
  EXPECT_EQ(shown.players, "36");
  EXPECT_EQ(shown.pvp, 1);
  EXPECT_EQ(shown.console, 1);
  EXPECT_EQ(shown.radios, "001");
  // The form's own value for endless, not the position of its radio button, which is 2.
  EXPECT_EQ(shown.mode, 3);
  // workshop-1 switched off, workshop-2 on, workshop-3 by the key the game also tries ("3").
  EXPECT_EQ(shown.ticks, "011");
}

TEST_F(RememberedFormTest, TheCopyBesideTheProgramWhenTheServerHasNone) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // Without a cluster.ini beside it this file must not count. If it were used, the ticks would
  // read "011" instead of "000".
  WriteTestFile(documents.Cluster() + "\\Master\\modoverrides.lua", kOverrides);
  // Only the name can be taken over as it stands: neither the count of 100 nor the mode lavaarena
  // has a control to match.
  WriteTestFile(temp_ / "run\\MyDediServer\\cluster.ini",
                "[GAMEPLAY]\r\nmax_players = 100\r\ngame_mode = lavaarena\r\n"
                "[NETWORK]\r\ncluster_name = Local\r\n");
  const Shown shown = Open();
  EXPECT_EQ(shown.name, "Local");
  EXPECT_EQ(shown.token, "");
  EXPECT_EQ(shown.players, "12") << "a count the list does not have leaves the untouched one";
  EXPECT_EQ(shown.radios, "100") << "so does a mode the radios do not have";
  EXPECT_EQ(shown.mode, 0);
  EXPECT_EQ(shown.pvp, 0);
  EXPECT_EQ(shown.ticks, "000") << "its own modoverrides.lua has none";
}

TEST_F(RememberedFormTest, NothingRememberedLeavesTheFormUntouched) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Shown shown = Open();
  EXPECT_EQ(shown.name, "");
  EXPECT_EQ(shown.players, "12");
  EXPECT_EQ(shown.radios, "100");
  EXPECT_EQ(shown.ticks, "000");
  // Having no cluster yet is no error, so no message may appear.
  EXPECT_TRUE(null_ui::ShownDialogs().empty());
}

// A remembered file that cannot be read is named at once; the form stays untouched, and a
// generation is refused with nothing written.
TEST_F(RememberedFormTest, AnUnreadableFileIsNamedAndTheFormStaysUntouched) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  WriteTestFile(documents.Cluster() + "\\cluster.ini", kClusterIni);
  // The table is never closed, so it cannot be read, while cluster.ini beside it is sound. A form
  // filled in part would show the name from there; the empty name proves it was not.
  WriteTestFile(documents.Cluster() + "\\Master\\modoverrides.lua", "return {");
  // Taken after the test's own files are written and before the program starts, so any later
  // difference is the program's doing.
  const auto before = TreeSnapshot(temp_.Path());
  // Starts as something other than empty, so the empty name expected below can only come from the
  // session.
  Text name = "-";
  null_ui::SetUserSession([&] {
    name = GetControlText(kNameEdit);
    SetListItemChecked(kModList, 0, true);
    null_ui::Click(kGenerateButton);
  });
  EXPECT_EQ(RunProgramIn(ProgramFoldersIn(temp_ / "run"), TestReader(), state_), 0);
  EXPECT_EQ(name, "");
  const std::vector<null_ui::ShownDialog>& dialogs = null_ui::ShownDialogs();
  // One dialog from opening the window, one from the refused generation.
  ASSERT_EQ(dialogs.size(), 2u);
  // The expected path has to use the same separator as the shown cluster path, which may be either
  // one.
  const Text separator = documents.ShownCluster().find('/') != Text::npos ? "/" : "\\";
  const Text file = "无法读取存档中的文件：" + documents.ShownCluster() + separator + "Master" +
                    separator + "modoverrides.lua";
  // rfind with position 0 matches only at the start, so the message must begin with the file's
  // path.
  EXPECT_EQ(dialogs[0].text.rfind(file, 0), 0u) << dialogs[0].text;
  EXPECT_NE(dialogs[0].text.find("表单没有填入这个存档的设置"), Text::npos) << dialogs[0].text;
  EXPECT_EQ(dialogs[1].text.rfind(file, 0), 0u) << dialogs[1].text;
  EXPECT_NE(dialogs[1].text.find("没有复制或写入任何文件。"), Text::npos) << dialogs[1].text;
  // The run folder's lock is the one thing a refused generation leaves.
  auto after = TreeSnapshot(temp_.Path());
  // The snapshot may spell the path with either separator; erasing the spelling that is absent
  // does nothing.
  for (const char* lock : {"run/tamberlode.lock", "run\\tamberlode.lock"}) after.erase(lock);
  EXPECT_EQ(after, before);
}

}  // namespace

// The options of a listed mod in the window: opened from the button or a row, shown with the
// values the cluster has, kept with the form, and written by the generation.
#include <gtest/gtest.h>

#include <functional>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"
#include "ui/choices_dialog.h"
#include "ui/controls.h"
#include "ui/null/null_window_system.h"

namespace {

// The entry with the empty name becomes a heading row, so dialog rows count 0 for the heading, 1
// for lang and 2 for range, and each Select(row, choice) in the tests must count the heading too.
// The defaults sit at different positions, choice 0 for lang and choice 1 for range, so taking the
// first choice for the default would show.
const std::string kOptionsMod = Utf8(
    u8R"(name = "全球定位"
all_clients_require_mod = true
configuration_options = {
  { name = "", label = "基本设置", options = {{description = "", data = 0}}, default = 0 },
  { name = "lang", label = "语言", hover = "界面用的语言",
    options = {{description = "English", data = "en"}, {description = "中文", data = "zh", hover = "用中文显示"}},
    default = "en" },
  { name = "range", label = "范围",
    options = {{description = "10", data = 10}, {description = "30", data = 30}}, default = 30 },
})");

// Each test writes its files first, installs a dialog handler if it wants to answer the dialog,
// and only then calls Run, because the dialogs open and close inside that call.
class ModOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    null_ui::Reset();
    WriteTestFile(temp_ / "client\\mods\\workshop-1\\modinfo.lua", kOptionsMod);
    // With no configuration_options table, this mod, list row 1, is the one whose options cannot
    // be opened.
    WriteTestFile(temp_ / "client\\mods\\workshop-2\\modinfo.lua",
                  "name = \"Plain\" all_clients_require_mod = true");
    WriteTestFile(temp_ / "run\\tamberlode.ini", "[1]\r\n1=" + (temp_ / "client") +
                                                     "\r\n2=" + (temp_ / "server") +
                                                     "\r\nClusterKey=abcdefghijklmn\r\n");
  }

  // The ASSERT leaves only this helper: after a wrong exit code the calling test still goes on to
  // its own checks, with the failure already recorded.
  void Run(const std::function<void()>& user) {
    null_ui::SetUserSession(user);
    ASSERT_EQ(RunProgramIn(ProgramFoldersIn(temp_ / "run"), TestReader(), state_), 0);
  }

  std::vector<Text> Messages() const {
    std::vector<Text> messages;
    for (const null_ui::ShownDialog& dialog : null_ui::ShownDialogs()) {
      messages.push_back(dialog.text);
    }
    return messages;
  }

  // Reads the copy beside the program; the tests read the server's copy through
  // documents.Cluster() instead.
  std::string Overrides(const Text& shard) const {
    return ReadTestFile(temp_ / ("run\\MyDediServer\\" + shard + "\\modoverrides.lua"));
  }

  TempFolder temp_;
  ProgramState state_;
};

TEST_F(ModOptionsTest, NoRowSelectedOrAModWithoutOptionsSaysSo) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  Run([] {
    // Clicked while no row is selected, which gives the first message; activating row 1 then gives
    // the second. Messages() keeps this order.
    null_ui::Click(kOptionsButton);
    null_ui::ActivateListRow(kModList, 1);
  });
  EXPECT_EQ(Messages(), (std::vector<Text>{"请先在列表中选中一个模组，再打开它的设置。",
                                           "“Plain”没有可以设置的选项。"}));
  EXPECT_TRUE(null_ui::ShownChoicesDialogs().empty()) << "no empty dialog";
}

TEST_F(ModOptionsTest, AChoiceMadeIsWrittenAndOnlyWhereItIsNoDefault) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // The user picks 中文 and keeps 范围 at its default.
  null_ui::PlayChoicesDialogs([](null_ui::OpenChoices& open) {
    // Row 1 is lang, as the heading takes row 0, and choice 1 is "zh". Returning true accepts the
    // dialog, false cancels it.
    open.model.Select(1, 1);
    return true;
  });
  Run([] {
    null_ui::ActivateListRow(kModList, 0);
    // Ticked only after the dialog has closed, so the choice must be held for a mod that is not
    // ticked yet.
    SetListItemChecked(kModList, 0, true);
    null_ui::Click(kGenerateButton);
  });
  ASSERT_EQ(null_ui::ShownChoicesDialogs().size(), 1u);
  const ChoicesDialog& shown = null_ui::ShownChoicesDialogs()[0];
  EXPECT_EQ(shown.title, "全球定位");
  ASSERT_EQ(shown.rows.size(), 3u);
  EXPECT_TRUE(shown.rows[0].heading);
  EXPECT_EQ(shown.rows[0].label, "基本设置");
  EXPECT_EQ(shown.rows[1].label, "语言");
  EXPECT_EQ(shown.rows[1].choices, (std::vector<Text>{"English（默认）", "中文"}));
  // Still 0 although the handler selected 1: the recorded dialog holds the rows as they opened,
  // not as the user left them.
  EXPECT_EQ(shown.rows[1].selected, 0);
  // The option's own hover text comes first, then that of the choice, joined by a line feed.
  EXPECT_EQ(ChoiceHoverText(shown.rows[1], 1), "界面用的语言\n用中文显示");
  EXPECT_EQ(shown.rows[2].choices, (std::vector<Text>{"10", "30（默认）"}));
  EXPECT_EQ(shown.rows[2].defaultChoice, 1);
  // range stayed at 30, its default, so lang is the only option written, and both shards get the
  // same text.
  const std::string written =
      "return {\r\n  [\"workshop-1\"]={configuration_options={lang=\"zh\"},enabled=true},\r\n  }";
  EXPECT_EQ(Overrides("Master"), written);
  EXPECT_EQ(Overrides("Caves"), written);
}

// The values set stay with the form for the whole run, across unticking and ticking; 取消 keeps
// what was there.
TEST_F(ModOptionsTest, ValuesStayWithTheFormAndCancelDropsNothingElse) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  int opened = 0;
  null_ui::PlayChoicesDialogs([&](null_ui::OpenChoices& open) {
    ++opened;
    if (opened == 1) {
      open.model.Select(1, 1);  // 中文
      open.model.Select(2, 0);  // 10
      return true;
    }
    // These checks run inside the handler, so they would be skipped without a trace if the dialog
    // never opened again; the count of 2 after the run rules that out.
    EXPECT_EQ(open.dialog.rows[1].selected, 1) << "opens with what was set";
    EXPECT_EQ(open.dialog.rows[2].selected, 0);
    return false;  // 取消
  });
  Run([] {
    null_ui::SelectListRow(kModList, 0);
    null_ui::Click(kOptionsButton);
    // Ticking and unticking between the two dialogs would lose the values if they were tied to the
    // tick.
    SetListItemChecked(kModList, 0, true);
    SetListItemChecked(kModList, 0, false);
    null_ui::ActivateListRow(kModList, 0);
    SetListItemChecked(kModList, 0, true);
    null_ui::Click(kGenerateButton);
  });
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(Overrides("Master"),
            "return {\r\n  [\"workshop-1\"]={configuration_options={lang=\"zh\",range=10},"
            "enabled=true},\r\n  }");
}

// The cluster the server has opens the dialog with its values, one the choices do not hold too;
// 恢复默认 in the dialog gives every default back.
TEST_F(ModOptionsTest, TheRemembersClustersValuesOpenTheDialog) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // The server's copy counts as a remembered cluster only with a cluster.ini; a modoverrides.lua
  // alone would not be taken up.
  WriteTestFile(documents.Cluster() + "\\cluster.ini", "[NETWORK]\r\ncluster_name = Old\r\n");
  WriteTestFile(documents.Cluster() + "\\Master\\modoverrides.lua",
                "return { [\"workshop-1\"] = { enabled = true, configuration_options = "
                "{ lang = \"zh\", range = 35 } } }");
  std::vector<ChoiceRow> rows;
  null_ui::PlayChoicesDialogs([&](null_ui::OpenChoices& open) {
    // Copied as opened, before anything is selected, so the checks after the run see the starting
    // rows.
    rows = open.dialog.rows;
    return true;  // as it opened
  });
  Run([] {
    // Nobody ticked it in this session: the tick comes from enabled = true in the remembered file.
    EXPECT_TRUE(GetListItemChecked(kModList, 0));
    null_ui::ActivateListRow(kModList, 0);
    null_ui::Click(kGenerateButton);
  });
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].selected, 1);
  // 35 matches neither 10 nor 30, so it is added behind them as choice 2 and selected, while the
  // default stays at choice 1.
  EXPECT_EQ(rows[2].choices, (std::vector<Text>{"10", "30（默认）", "35（当前值，不在选项中）"}));
  EXPECT_EQ(rows[2].selected, 2);
  EXPECT_EQ(rows[2].defaultChoice, 1);
  // The values as they opened: the owner's file stays as it was written.
  EXPECT_EQ(ReadTestFile(documents.Cluster() + "\\Master\\modoverrides.lua"),
            "return { [\"workshop-1\"] = { enabled = true, configuration_options = "
            "{ lang = \"zh\", range = 35 } } }");
}

// 恢复默认 in the dialog opened with the remembered values gives every default back, and a
// default is not written: the mod's entry keeps only that it is enabled.
TEST_F(ModOptionsTest, ResetInTheDialogGivesTheDefaultsBack) {
  TestServerCopyFolder documents(temp_ / "home");
  if (!documents.Usable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  WriteTestFile(documents.Cluster() + "\\cluster.ini", "[NETWORK]\r\ncluster_name = Old\r\n");
  WriteTestFile(documents.Cluster() + "\\Master\\modoverrides.lua",
                "return { [\"workshop-1\"] = { enabled = true, configuration_options = "
                "{ lang = \"zh\", range = 35 } } }");
  Text hover;
  null_ui::PlayChoicesDialogs([&](null_ui::OpenChoices& open) {
    open.model.ResetToDefaults();
    // Read after the reset: English has no hover text of its own, so only the option's remains.
    // Before it, "zh" would have added a second line.
    hover = open.model.Hover();
    return true;
  });
  Run([] {
    null_ui::ActivateListRow(kModList, 0);
    null_ui::Click(kGenerateButton);
  });
  EXPECT_EQ(hover, "界面用的语言") << "the hover text of English, the default";
  // Only the configuration_options part is gone; the spacing of the owner's file stays, unlike the
  // compact form written for a new entry.
  EXPECT_EQ(ReadTestFile(documents.Cluster() + "\\Master\\modoverrides.lua"),
            "return { [\"workshop-1\"] = { enabled = true } }");
}

}  // namespace

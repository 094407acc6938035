// The window-system contract: the same cases on every backend (in memory, Qt, Win32), through the
// functions the program calls and a user's contractClicks and typing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "app/players_dialog.h"
#include "tests/ui/contract/window_driver.h"
#include "ui/choices_dialog.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/log_dialog.h"
#include "ui/window_system.h"

namespace {

class WindowContractTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenDriverWindow(); }
  void TearDown() override { CloseDriverWindow(); }
};

// The texts users read, literally: a change to the layout table must show up here.
TEST_F(WindowContractTest, CaptionsAndTitleAreTheOnesUsersRead) {
  const struct {
    const char* name;
    const char* caption;
  } captions[] = {
      {"标签1", "管理员票据："},
      {"标签3", "服务器名称："},
      {"标签4", "服务器描述："},
      {"标签5", "服务器密码："},
      {"编辑框1", ""},
      {"编辑框2", ""},
      {"编辑框3", ""},
      {"编辑框4", ""},
      {"超级列表框1", "序号|名称|类型|服务器副本|路径"},
      {"标签2", "服务器人数："},
      {"组合框1", "6|12|24|36|48|64"},
      {"选择框1", "玩家对战"},
      {"选择框2", "允许指令"},
      {"外形框1", ""},
      {"生存模式", "生存模式"},
      {"无尽模式", "无尽模式"},
      {"荒野模式", "荒野模式"},
      {"单选框4", "其他模式"},
      {"生成存档", "完成"},
      {"模组设置", "模组设置…"},
      {"选择框3", "显示仅服务器模组"},
      {"世界设置", "世界设置…"},
      {"玩家名单", "玩家名单…"},
      {"服务器日志", "服务器日志…"},
      {"选择框4", "让服务器自动下载和更新创意工坊模组"},
      {"标签6", ""},
  };
  ASSERT_EQ(MainWindowLayout().controls.size(), std::size(captions));
  for (const auto& c : captions) EXPECT_EQ(ShownCaption(c.name), c.caption) << c.name;
  EXPECT_EQ(ShownWindowTitle(), "Tamberlode");
}

TEST_F(WindowContractTest, StartStatesReadBack) {
  for (const Text& edit : {kTokenEdit, kNameEdit, kDescriptionEdit, kPasswordEdit}) {
    EXPECT_EQ(GetControlText(edit), "") << edit;
  }
  const struct {
    const Text& name;
    int checked;
  } checks[] = {{kPvpCheck, 0},     {kConsoleCheck, 0},    {kSurvivalRadio, 1},
                {kEndlessRadio, 0}, {kWildernessRadio, 0}, {kOtherModeRadio, 0}};
  for (const auto& c : checks) EXPECT_EQ(GetChecked(c.name), c.checked) << c.name;
  EXPECT_EQ(GetComboSelection(kPlayersCombo), 1);
  EXPECT_EQ(GetControlText(kPlayersCombo), "12");
  const char* items[] = {"6", "12", "24", "36", "48", "64"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GetComboItemText(kPlayersCombo, i), items[i]);
  EXPECT_EQ(GetComboItemText(kPlayersCombo, 6), "");
  EXPECT_EQ(GetComboItemText(kPlayersCombo, -1), "");
  EXPECT_EQ(GetListItemCount(kModList), 0);
  EXPECT_EQ(GetControlText("没有这个控件"), "");
}

TEST_F(WindowContractTest, TypedTextAndPickedItemsReadBack) {
  UserType(kNameEdit, "我的服务器 \"x\" \\ 1");
  EXPECT_EQ(GetControlText(kNameEdit), "我的服务器 \"x\" \\ 1");
  UserSelectItem(kPlayersCombo, 3);
  EXPECT_EQ(GetComboSelection(kPlayersCombo), 3);
  EXPECT_EQ(GetControlText(kPlayersCombo), "36");
}

// The radios of the frame are one group: a click checks the clicked one and unchecks the others,
// before its handler runs; the disabled one takes no click.
std::string contractClicks;
void RecordClick() {
  contractClicks += std::to_string(GetChecked(kSurvivalRadio)) +
                    std::to_string(GetChecked(kEndlessRadio)) +
                    std::to_string(GetChecked(kWildernessRadio)) + ";";
}

TEST_F(WindowContractTest, ClicksCheckOneRadioOfTheFrameToggleCheckBoxesAndReachHandlers) {
  contractClicks.clear();
  for (const Text& radio : {kSurvivalRadio, kEndlessRadio, kWildernessRadio, kOtherModeRadio}) {
    BindClick(radio, RecordClick);
  }
  const struct {
    const Text& click;
    const char* checkedAfter;  // 生存模式, 无尽模式, 荒野模式, 单选框4
  } steps[] = {
      {kWildernessRadio, "0010"}, {kEndlessRadio, "0100"},  {kEndlessRadio, "0100"},
      {kOtherModeRadio, "0100"},  {kSurvivalRadio, "1000"},
  };
  for (const auto& step : steps) {
    UserClick(step.click);
    std::string checked;
    for (const Text& radio : {kSurvivalRadio, kEndlessRadio, kWildernessRadio, kOtherModeRadio}) {
      checked += std::to_string(GetChecked(radio));
    }
    EXPECT_EQ(checked, step.checkedAfter) << step.click;
  }
  EXPECT_EQ(contractClicks, "001;010;010;100;") << "the disabled radio's handler never runs";

  UserClick(kPvpCheck);
  EXPECT_EQ(GetChecked(kPvpCheck), 1);
  UserClick(kPvpCheck);
  EXPECT_EQ(GetChecked(kPvpCheck), 0);
  SetChecked(kConsoleCheck, 1);
  EXPECT_EQ(GetChecked(kConsoleCheck), 1);
  SetChecked(kConsoleCheck, 0);
  EXPECT_EQ(GetChecked(kConsoleCheck), 0);
}

TEST_F(WindowContractTest, ListRowsAreAppendedUncheckedAndTickedByTheUser) {
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(InsertListItem(kModList), row);
    SetListItemText(kModList, row, 0, IntToText(row + 1));
    SetListItemText(kModList, row, 1, "模组" + IntToText(row));
    SetListItemText(kModList, row, 2, "D:\\游戏\\mods\\m" + IntToText(row) + "\\modinfo.lua");
  }
  EXPECT_EQ(GetListItemCount(kModList), 3);
  UserTickRow(kModList, 1);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(GetListItemText(kModList, row, 0), IntToText(row + 1));
    EXPECT_EQ(GetListItemText(kModList, row, 1), "模组" + IntToText(row));
    EXPECT_EQ(GetListItemText(kModList, row, 2),
              "D:\\游戏\\mods\\m" + IntToText(row) + "\\modinfo.lua");
    EXPECT_EQ(GetListItemChecked(kModList, row), row == 1) << row;
  }
  EXPECT_EQ(GetListItemText(kModList, 3, 0), "");
  EXPECT_EQ(GetListItemText(kModList, 0, 3), "");
  EXPECT_EQ(GetListItemText(kModList, -1, 0), "");
  EXPECT_FALSE(GetListItemChecked(kModList, 3));
  EXPECT_FALSE(GetListItemChecked(kModList, -1));
}

// A row's hover text is its own, and goes with the rows when they are cleared.
TEST_F(WindowContractTest, ListRowsKeepTheirHoverTextUntilCleared) {
  for (int row = 0; row < 2; ++row) InsertListItem(kModList);
  SetListItemHover(kModList, 1, "地上：模组出错了\n洞穴：模组没有加载");
  EXPECT_EQ(ShownRowHover(kModList, 0), "");
  EXPECT_EQ(ShownRowHover(kModList, 1), "地上：模组出错了\n洞穴：模组没有加载");
  ClearListItems(kModList);
  for (int row = 0; row < 2; ++row) InsertListItem(kModList);
  EXPECT_EQ(ShownRowHover(kModList, 1), "");
}

TEST_F(WindowContractTest, MessageBoxTitleButtonsAndAnswer) {
  const struct {
    MessageButtons buttons;
    const char* title;
    const char* shownTitle;
    int buttonCount;
    MessageAnswer press;
  } cases[] = {
      {MessageButtons::Ok, "", "信息：", 1, MessageAnswer::Ok},
      {MessageButtons::OkCancel, "", "信息：", 2, MessageAnswer::Cancel},
      {MessageButtons::YesNo, "问题", "问题", 2, MessageAnswer::No},
      {MessageButtons::YesNoCancel, "", "信息：", 3, MessageAnswer::Yes},
      {MessageButtons::AbortRetryIgnore, "", "信息：", 3, MessageAnswer::Ignore},
      {MessageButtons::RetryCancel, "", "信息：", 2, MessageAnswer::Retry},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shownTitle);
    SeenMessage seen;
    EXPECT_EQ(
        ShowMessageAndPress("创建存档完成，路径：C:\\文档", c.buttons, c.title, c.press, seen),
        c.press);
    EXPECT_EQ(seen.title, c.shownTitle);
    EXPECT_EQ(seen.text, "创建存档完成，路径：C:\\文档");
    EXPECT_EQ(seen.buttons, c.buttonCount);
  }
}

// A mod's options as the program shows them: a heading, rows of choices with the default marked,
// a value not among the choices, hover texts.
ChoicesDialog OptionsOfAMod() {
  return {"全球定位 Global Positions",
          {{"基本设置", {}, {}, "", -1, -1, true},
           {"语言", {"English（默认）", "中文"}, {"", "用中文显示"}, "界面用的语言", 0, 0, false},
           {"范围", {"10", "30（默认）", "35（当前值，不在选项中）"}, {}, "", 2, 1, false},
           {"Draw over FoW", {"开（默认）", "关"}, {}, "", 1, 0, false}}};
}

TEST_F(WindowContractTest, ChoicesDialogShowsItsRowsAndKeepsWhatIsChosen) {
  SeenChoices seen;
  const std::optional<std::vector<int>> chosen =
      ShowChoicesAndAct(OptionsOfAMod(),
                        {{ChoicesStep::Kind::Select, 1, 1},
                         {ChoicesStep::Kind::Select, 3, 0},
                         {ChoicesStep::Kind::Ok}},
                        seen);
  EXPECT_EQ(seen.title, "全球定位 Global Positions");
  EXPECT_EQ(seen.rows, (std::vector<Text>{"# 基本设置", "语言|English（默认）|中文",
                                          "范围|10|30（默认）|35（当前值，不在选项中）",
                                          "Draw over FoW|开（默认）|关"}));
  EXPECT_EQ(seen.hovers, (std::vector<Text>{"界面用的语言\n用中文显示", ""}));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, (std::vector<int>{-1, 1, 2, 0})) << "the value not among the choices stays";
}

TEST_F(WindowContractTest, ChoicesDialogResetCancelAndEscape) {
  const struct {
    const char* what;
    std::vector<ChoicesStep> steps;
    std::optional<std::vector<int>> result;
  } cases[] = {
      {"恢复默认, then 确定",
       {{ChoicesStep::Kind::Select, 1, 1}, {ChoicesStep::Kind::Reset}, {ChoicesStep::Kind::Ok}},
       std::vector<int>{-1, 0, 1, 0}},
      {"取消 drops the choices",
       {{ChoicesStep::Kind::Select, 1, 1}, {ChoicesStep::Kind::Cancel}},
       std::nullopt},
      {"Esc drops them too",
       {{ChoicesStep::Kind::Select, 2, 0}, {ChoicesStep::Kind::Escape}},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SeenChoices seen;
    EXPECT_EQ(ShowChoicesAndAct(OptionsOfAMod(), c.steps, seen), c.result);
  }
}

// The players' lists as the window opens them: an admin, a whitelist with a line that is no ID,
// an empty blocklist, 2 of 12 places.
ListsStep Typed(ListsStep::Kind kind, int list, const Text& text) {
  return {kind, list, text, {}, 0};
}
ListsStep Removed(int list, const std::vector<int>& rows) {
  return {ListsStep::Kind::Remove, list, Text(), rows, 0};
}
ListsStep Number(int number) {
  return {ListsStep::Kind::Number, 0, Text(), {}, number};
}
ListsStep Closed(ListsStep::Kind kind) {
  return {kind, 0, Text(), {}, 0};
}

ListsDialog PlayersOfACluster() {
  return PlayersDialogOf({std::vector<Text>{"KU_admin1"},
                          std::vector<Text>{"好友小王", "KU_friend"}, std::vector<Text>{}},
                         2, 12);
}

TEST_F(WindowContractTest, ListsDialogAddsCheckedEntriesAndRemovesSelectedOnes) {
  using Kind = ListsStep::Kind;
  SeenLists seen;
  const std::optional<ListsDialogResult> result =
      ShowListsAndAct(PlayersOfACluster(),
                      {Typed(Kind::Add, 0, " ku_Admin2 "), Typed(Kind::Add, 2, "张三"),
                       Typed(Kind::AddWithEnter, 2, "KU_troll"), Typed(Kind::Add, 0, "KU_admin1"),
                       Removed(1, {0}), Number(5), Closed(Kind::Ok)},
                      seen);
  EXPECT_EQ(seen.title, "玩家名单");
  EXPECT_EQ(seen.labels, (std::vector<Text>{"管理员", "白名单", "黑名单"}));
  EXPECT_EQ(seen.openingRows, (std::vector<std::vector<Text>>{
                                  {"KU_admin1"}, {"好友小王（不是 Klei ID）", "KU_friend"}, {}}));
  EXPECT_EQ(seen.numberLabel, "预留名额（0–12）：");
  EXPECT_EQ(seen.openingNumber, 2);
  // A refused entry stays in its box with the reason under the lists; one taken empties the box.
  EXPECT_EQ(seen.boxes, (std::vector<Text>{"", "张三", "", ""}));
  ASSERT_EQ(seen.notices.size(), 4u);
  EXPECT_EQ(seen.notices[0], "");
  EXPECT_NE(seen.notices[1].find("“张三”不是 Klei 用户 ID"), Text::npos) << seen.notices[1];
  EXPECT_EQ(seen.notices[2], "") << "the next entry taken clears it";
  EXPECT_EQ(seen.rows, (std::vector<std::vector<Text>>{
                           {"KU_admin1", "KU_Admin2"}, {"KU_friend"}, {"KU_troll"}}));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result,
            (ListsDialogResult{{{"KU_admin1", "KU_Admin2"}, {"KU_friend"}, {"KU_troll"}}, 5}));
}

TEST_F(WindowContractTest, ListsDialogRemovesSeveralRowsKeepsTheNumberInBoundsAndCancels) {
  using Kind = ListsStep::Kind;
  const struct {
    const char* what;
    std::vector<ListsStep> steps;
    std::optional<ListsDialogResult> result;
  } cases[] = {
      {"every row of a list, and more places than players",
       {Removed(1, {0, 1}), Number(40), Closed(Kind::Ok)},
       ListsDialogResult{{{"KU_admin1"}, {}, {}}, 12}},
      {"取消 drops the changes",
       {Typed(Kind::Add, 0, "KU_new"), Closed(Kind::Cancel)},
       std::nullopt},
      {"Esc drops them too", {Removed(0, {0}), Closed(Kind::Escape)}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SeenLists seen;
    EXPECT_EQ(ShowListsAndAct(PlayersOfACluster(), c.steps, seen), c.result);
  }
}

// Sections of options: headings at the start, between the rows and at the end; a row whose
// default is no choice (-1), which 恢复默认 leaves as it is.
ChoicesDialog OptionsInSections() {
  return {"分区",
          {{"地图", {}, {}, "", -1, -1, true},
           {"范围",
            {"10 格", "30 格（默认）", "50 格"},
            {"最近", "", "最远"},
            "地图上显示的范围",
            1,
            1,
            false},
           {"分享", {}, {}, "", -1, -1, true},
           {"共享小地图", {"开（默认）", "关"}, {"队友之间共享", ""}, "", 1, 0, false},
           {"旧值", {"1", "2", "7（当前值，不在选项中）"}, {}, "", 2, -1, false},
           {"其他", {}, {}, "", -1, -1, true}}};
}

ChoicesDialog ManyOptions(int count) {
  ChoicesDialog dialog{"许多选项", {{"全部", {}, {}, "", -1, -1, true}}};
  for (int i = 1; i <= count; ++i) {
    dialog.rows.push_back({"选项 " + IntToText(i), {"开", "关"}, {}, "", 0, 0, false});
  }
  return dialog;
}

// The first row that is no heading starts with the focus, and its hover text shows at once.
TEST_F(WindowContractTest, ChoicesDialogOpensWithTheFocusOnTheFirstRowAndItsHoverText) {
  const struct {
    const char* what;
    ChoicesDialog dialog;
    int focusedRow;
    const char* hover;
  } cases[] = {
      {"a heading first", OptionsOfAMod(), 1, "界面用的语言"},
      {"a row's hover text and its choice's",
       {"两个标题",
        {{"地图", {}, {}, "", -1, -1, true},
         {"显示", {}, {}, "", -1, -1, true},
         {"范围", {"10 格", "30 格"}, {"", "默认的范围"}, "地图上显示的范围", 1, 1, false},
         {"语言", {"English"}, {}, "界面用的语言", 0, 0, false}}},
       2,
       "地图上显示的范围\n默认的范围"},
      {"headings only", {"只有标题", {{"地图", {}, {}, "", -1, -1, true}}}, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SeenChoices seen;
    EXPECT_EQ(ShowChoicesAndAct(c.dialog, {{ChoicesStep::Kind::Cancel}}, seen), std::nullopt);
    EXPECT_EQ(seen.focusedRow, c.focusedRow);
    EXPECT_EQ(seen.openingHover, c.hover);
  }
}

// 恢复默认 gives every row its default but the rows that have none, and the row in focus then
// shows the hover text of its new choice, whichever row changed last. 确定 gives one entry for
// each row, headings included, which stay as they came.
TEST_F(WindowContractTest, ChoicesDialogResetShowsTheNewHoverAndTheResultHasAnEntryForEveryRow) {
  using Kind = ChoicesStep::Kind;
  const struct {
    const char* what;
    ChoicesDialog dialog;
    std::vector<ChoicesStep> steps;
    std::vector<Text> hovers;
    std::vector<int> result;
  } cases[] = {
      {"the focus on the first row",
       OptionsOfAMod(),
       {{Kind::Select, 1, 1}, {Kind::Reset}, {Kind::Ok}},
       {"界面用的语言\n用中文显示", "界面用的语言"},
       {-1, 0, 1, 0}},
      {"headings between the rows and at the end",
       OptionsInSections(),
       {{Kind::Select, 4, 0}, {Kind::Select, 1, 0}, {Kind::Reset}, {Kind::Ok}},
       {"", "地图上显示的范围\n最近", "地图上显示的范围"},
       {-1, 1, -1, 0, 0, -1}},
      {"choices kept",
       OptionsInSections(),
       {{Kind::Select, 1, 2}, {Kind::Select, 3, 0}, {Kind::Ok}},
       {"地图上显示的范围\n最远", "队友之间共享"},
       {-1, 2, -1, 0, 2, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SeenChoices seen;
    EXPECT_EQ(ShowChoicesAndAct(c.dialog, c.steps, seen), c.result);
    EXPECT_EQ(seen.hovers, c.hovers);
  }
}

// A dialog of two pages (the world's shards): the first page's first row starts with the focus;
// a page chosen gives its own first row the focus and its hover text; 恢复默认 reaches every page,
// and the result has an entry for every row of both.
TEST_F(WindowContractTest, ChoicesDialogWithPagesShowsOneAtATimeAndGivesEveryRow) {
  ChoicesDialog dialog{"世界设置", {}, {"地上", "洞穴"}};
  dialog.rows = {
      {"生物", {}, {}, "", -1, -1, true, 0},
      {"蜘蛛巢", {"无", "默认（默认）", "较多"}, {}, "地上的蜘蛛巢", 1, 1, false, 0},
      {"季节", {"短", "默认（默认）"}, {}, "", 1, 1, false, 0},
      {"蝙蝠", {"无", "默认（默认）"}, {}, "洞穴里的蝙蝠", 1, 1, false, 1},
      {"雨", {"无（默认）", "默认"}, {}, "", 0, 0, false, 1},
  };
  using Kind = ChoicesStep::Kind;
  SeenChoices seen;
  const std::optional<std::vector<int>> chosen = ShowChoicesAndAct(dialog,
                                                                   {{Kind::Select, 1, 2},
                                                                    {Kind::Page, 1},
                                                                    {Kind::Select, 4, 1},
                                                                    {Kind::Select, 3, 0},
                                                                    {Kind::Reset},
                                                                    {Kind::Select, 4, 1},
                                                                    {Kind::Ok}},
                                                                   seen);
  EXPECT_EQ(seen.pages, (std::vector<Text>{"地上", "洞穴"}));
  EXPECT_EQ(seen.rows,
            (std::vector<Text>{"# 生物", "蜘蛛巢|无|默认（默认）|较多", "季节|短|默认（默认）",
                               "蝙蝠|无|默认（默认）", "雨|无（默认）|默认"}));
  EXPECT_EQ(seen.focusedRow, 1);
  EXPECT_EQ(seen.openingHover, "地上的蜘蛛巢");
  EXPECT_EQ(seen.hovers, (std::vector<Text>{"地上的蜘蛛巢", "洞穴里的蝙蝠", "", "洞穴里的蝙蝠",
                                            "洞穴里的蝙蝠", ""}));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, (std::vector<int>{-1, 1, 1, 1, 1})) << "恢复默认 reached the first page too";
}

// As tall as its rows need and 560 wide, within the screen's work area: never taller than four
// fifths of it; rows beyond scroll.
TEST_F(WindowContractTest, ChoicesDialogIsAsTallAsItsRowsWithinTheScreen) {
  SeenChoices few;
  ShowChoicesAndAct(OptionsOfAMod(), {{ChoicesStep::Kind::Cancel}}, few);
  ASSERT_GT(few.screenWidth, 600);
  EXPECT_EQ(few.width, 560);
  EXPECT_GE(few.rowsRoom, few.rowsHeight) << "every row in view";
  EXPECT_LE(few.rowsRoom, few.rowsHeight + 8) << "no room left empty under them";
  EXPECT_LT(few.height, few.screenHeight * 4 / 5);

  SeenChoices many;
  ShowChoicesAndAct(ManyOptions(80), {{ChoicesStep::Kind::Cancel}}, many);
  EXPECT_EQ(many.width, 560);
  EXPECT_EQ(many.height, many.screenHeight * 4 / 5);
  EXPECT_LT(many.rowsRoom, many.rowsHeight) << "the rows scroll";
  EXPECT_GT(many.rowsRoom, many.height / 2) << "the rows keep most of the room";
}

// A line of notice stands above the rows of a dialog of choices, taking its room from them, and
// above the lists of a dialog of lists; a dialog without one shows none.
TEST_F(WindowContractTest, ALineOfNoticeStandsAboveTheRowsAndTheLists) {
  const Text notice = "服务器正在运行：这里的修改要在服务器停止后重新生成才会生效。";
  const std::vector<ChoicesStep> cancel = {{ChoicesStep::Kind::Cancel}};
  SeenChoices plain;
  ShowChoicesAndAct(ManyOptions(80), cancel, plain);
  EXPECT_EQ(plain.topNotice, "");
  ChoicesDialog many = ManyOptions(80);
  many.topNotice = notice;
  SeenChoices noticed;
  ShowChoicesAndAct(many, cancel, noticed);
  EXPECT_EQ(noticed.topNotice, notice);
  EXPECT_EQ(noticed.height, plain.height) << "as tall as the screen allows either way";
  EXPECT_LT(noticed.rowsRoom, plain.rowsRoom);
  ChoicesDialog few = OptionsOfAMod();
  few.topNotice = notice;
  SeenChoices fewNoticed;
  ShowChoicesAndAct(few, cancel, fewNoticed);
  EXPECT_EQ(fewNoticed.topNotice, notice);
  EXPECT_GE(fewNoticed.rowsRoom, fewNoticed.rowsHeight) << "every row still in view";

  SeenLists plainLists;
  ShowListsAndAct(PlayersOfACluster(), {Closed(ListsStep::Kind::Cancel)}, plainLists);
  EXPECT_EQ(plainLists.topNotice, "");
  ListsDialog lists = PlayersOfACluster();
  lists.topNotice = notice;
  SeenLists noticedLists;
  ShowListsAndAct(lists, {Closed(ListsStep::Kind::Cancel)}, noticedLists);
  EXPECT_EQ(noticedLists.topNotice, notice);
  EXPECT_EQ(noticedLists.labels, (std::vector<Text>{"管理员", "白名单", "黑名单"}));
}

// The window grows from its drawn size: the list takes the room, the options button stays under
// it, the form's controls keep their places.
TEST_F(WindowContractTest, TheListFollowsTheGrowingWindow) {
  const WindowLayout& layout = MainWindowLayout();
  UserResizeWindow(layout.clientWidth + 200, layout.clientHeight + 100);
  EXPECT_EQ(ShownRect(kModList), (ControlRect{8, 136, 576, 222}));
  EXPECT_EQ(ShownRect(kOptionsButton), (ControlRect{8, 364, 96, 24}));
  EXPECT_EQ(ShownRect(kGenerateButton), (ControlRect{344, 8, 40, 24}));
  EXPECT_EQ(ShownRect(kNameEdit), (ControlRect{80, 40, 120, 24}));
  UserResizeWindow(layout.clientWidth, layout.clientHeight);
  EXPECT_EQ(ShownRect(kModList), (ControlRect{8, 136, 376, 122}));
}

// A page with a failed run and a page without a log: the first finding starts selected, selecting
// a finding shows what it means, activating one selects its line in the log, another page shows
// its own; Esc closes it.
TEST_F(WindowContractTest, LogDialogShowsAPageAtATimeAndJumpsToAFindingsLine) {
  LogDialog dialog;
  dialog.title = "服务器日志";
  dialog.pages = {{"地上",
                   "Master 上次运行没能启动。",
                   {{"第 2 行：模组出错了", "模组出错了\nattempt to index", 1},
                    {"第 1 行：更早的错误", "不在显示的日志里", -1}},
                   "这次运行的日志",
                   {"[00:00:01]: 开始", "[00:00:02]: attempt to index", "[00:00:03]: 结束"},
                   "D:\\server\\Master"},
                  {"洞穴", "Caves 还没有日志：服务器还没有运行过这个分片。", {}, "", {}, ""}};
  using Kind = LogStep::Kind;
  SeenLog seen;
  ShowLogAndAct(dialog, {{Kind::Select, 1}, {Kind::Activate, 0}, {Kind::Page, 1}, {Kind::Escape}},
                seen);
  EXPECT_EQ(seen.title, "服务器日志");
  EXPECT_EQ(seen.pages, (std::vector<Text>{"地上", "洞穴"}));
  ASSERT_EQ(seen.states.size(), 4u);
  const std::vector<Text> findings = {"第 2 行：模组出错了", "第 1 行：更早的错误"};
  const std::vector<Text> lines = {"[00:00:01]: 开始", "[00:00:02]: attempt to index",
                                   "[00:00:03]: 结束"};
  const struct {
    SeenLogPage state;
    const char* after;
  } expected[] = {
      {{"Master 上次运行没能启动。", findings, "模组出错了\nattempt to index", "这次运行的日志",
        lines, "", true},
       "opening"},
      {{"Master 上次运行没能启动。", findings, "不在显示的日志里", "这次运行的日志", lines, "",
        true},
       "select"},
      {{"Master 上次运行没能启动。", findings, "模组出错了\nattempt to index", "这次运行的日志",
        lines, "[00:00:02]: attempt to index", true},
       "activate"},
      {{"Caves 还没有日志：服务器还没有运行过这个分片。", {}, "", "", {}, "", false}, "page"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const SeenLogPage& got = seen.states[i];
    const SeenLogPage& want = expected[i].state;
    EXPECT_EQ(got.verdict, want.verdict) << expected[i].after;
    EXPECT_EQ(got.findings, want.findings) << expected[i].after;
    EXPECT_EQ(got.detail, want.detail) << expected[i].after;
    EXPECT_EQ(got.note, want.note) << expected[i].after;
    EXPECT_EQ(got.logLines, want.logLines) << expected[i].after;
    EXPECT_EQ(got.selected, want.selected) << expected[i].after;
    EXPECT_EQ(got.folderEnabled, want.folderEnabled) << expected[i].after;
  }
  EXPECT_TRUE(seen.closed);
}

}  // namespace

// What the user does with mouse and keyboard: list check boxes, the radio group, Esc, Tab.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/window_system.h"
#include "window_fixture.h"

namespace {

const Text kList = "超级列表框1";

// Where the list draws the check box of a row, as its delegate computes it.
QPoint CheckBoxCentre(QTableWidget* list, int row) {
  const QModelIndex index = list->model()->index(row, 0);
  QStyleOptionViewItem option;
  option.initFrom(list);
  option.rect = list->visualRect(index);
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = index.data().toString();
  option.widget = list;
  return list->style()
      ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list)
      .center();
}

std::vector<std::string> clicks;

void RecordSurvival() {
  clicks.push_back("生存模式=" + std::to_string(GetChecked("生存模式")));
}
void RecordEndless() {
  clicks.push_back("无尽模式=" + std::to_string(GetChecked("无尽模式")));
}
void RecordWilderness() {
  clicks.push_back("荒野模式=" + std::to_string(GetChecked("荒野模式")));
}
void RecordOther() {
  clicks.push_back("单选框4");
}
void RecordGenerate() {
  clicks.push_back("生成存档");
}

}  // namespace

TEST_F(QtWindowTest, ListRowsHoldTextsAndTheUserTicksTheirCheckBoxes) {
  auto* list = Control<QTableWidget>(kList);
  ASSERT_NE(list, nullptr);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(InsertListItem(kList), row);
    SetListItemText(kList, row, 0, std::to_string(row + 1));
    SetListItemText(kList, row, 1, "模组" + std::to_string(row + 1));
    SetListItemText(kList, row, 2,
                    "\\home\\a\\mods\\m" + std::to_string(row + 1) + "\\modinfo.lua");
  }
  EXPECT_EQ(GetListItemCount(kList), 3);
  EXPECT_EQ(GetListItemText(kList, 1, 1), "模组2");
  EXPECT_EQ(list->item(1, 1)->text(), QStringLiteral("模组2"));
  EXPECT_EQ(GetListItemText(kList, 2, 2), "\\home\\a\\mods\\m3\\modinfo.lua");
  EXPECT_EQ(GetListItemText(kList, 3, 0), "");
  EXPECT_EQ(GetListItemText(kList, 0, 3), "");
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(GetListItemChecked(kList, row)) << row;

  // The mouse ticks row 2's box; Space ticks the current row 3's box.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CheckBoxCentre(list, 1));
  list->setFocus();
  list->setCurrentCell(2, 1);
  QTest::keyClick(list, Qt::Key_Space);
  const bool expected[] = {false, true, true};
  for (int row = 0; row < 3; ++row) EXPECT_EQ(GetListItemChecked(kList, row), expected[row]) << row;
  EXPECT_FALSE(GetListItemChecked(kList, 3));

  // A click on a cell selects its whole row; a double click edits nothing.
  const QPoint nameCell = list->visualRect(list->model()->index(0, 1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, nameCell);
  EXPECT_EQ(list->selectedItems().size(), 5) << "every column of the row";
  EXPECT_EQ(list->selectionModel()->selectedRows().value(0).row(), 0);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, nameCell);
  EXPECT_TRUE(list->findChildren<QLineEdit*>().isEmpty());
  EXPECT_EQ(GetListItemText(kList, 0, 1), "模组1");
  EXPECT_FALSE(GetListItemChecked(kList, 0));
}

TEST_F(QtWindowTest, RadiosFormOneGroupTheDisabledOneTakesNoClickAndHandlersSeeTheNewState) {
  clicks.clear();
  BindClick("生存模式", RecordSurvival);
  BindClick("无尽模式", RecordEndless);
  BindClick("荒野模式", RecordWilderness);
  BindClick("单选框4", RecordOther);
  const struct {
    Text clicked;
    int survival, endless, wilderness, other;
    std::vector<std::string> handled;
  } steps[] = {
      {"无尽模式", 0, 1, 0, 0, {"无尽模式=1"}}, {"单选框4", 0, 1, 0, 0, {}},
      {"荒野模式", 0, 0, 1, 0, {"荒野模式=1"}}, {"荒野模式", 0, 0, 1, 0, {"荒野模式=1"}},
      {"生存模式", 1, 0, 0, 0, {"生存模式=1"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.clicked);
    clicks.clear();
    QTest::mouseClick(Control(step.clicked), Qt::LeftButton);
    EXPECT_EQ(GetChecked("生存模式"), step.survival);
    EXPECT_EQ(GetChecked("无尽模式"), step.endless);
    EXPECT_EQ(GetChecked("荒野模式"), step.wilderness);
    EXPECT_EQ(GetChecked("单选框4"), step.other);
    EXPECT_EQ(clicks, step.handled);
  }
  EXPECT_NE(FocusedName(), "单选框4");
}

TEST_F(QtWindowTest, CheckBoxesToggleAndTheButtonCallsItsHandler) {
  clicks.clear();
  BindClick("生成存档", RecordGenerate);
  QTest::mouseClick(Control("选择框1"), Qt::LeftButton);
  EXPECT_EQ(GetChecked("选择框1"), 1);
  EXPECT_EQ(GetChecked("选择框2"), 0);
  QTest::mouseClick(Control("选择框1"), Qt::LeftButton);
  EXPECT_EQ(GetChecked("选择框1"), 0);
  QTest::mouseClick(Control("生成存档"), Qt::LeftButton);
  EXPECT_EQ(clicks, std::vector<std::string>{"生成存档"});
}

TEST_F(QtWindowTest, EscClosesTheWindowWhicheverControlHasTheFocus) {
  for (const Text name :
       {"超级列表框1", "组合框1", "选择框1", "生存模式", "编辑框1", "编辑框4", "生成存档"}) {
    SCOPED_TRACE(name);
    DestroyMainWindow();
    CreateMainWindow(MainWindowLayout());
    ShowMainWindow();
    QWidget* control = Control(name);
    control->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(FocusedName(), name);
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_FALSE(Window()->isVisible());
  }
}

TEST_F(QtWindowTest, EscEndsTheMessageLoop) {
  QWidget* list = Control(kList);
  list->setFocus();
  // Should Esc not end the loop, a later close does, and the test fails instead of hanging.
  bool closedByFallback = false;
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        QTest::keyClick(list, Qt::Key_Escape);
        QMetaObject::invokeMethod(
            qApp,
            [&] {
              closedByFallback = Window()->isVisible();
              Window()->close();
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  RunMessageLoop();
  EXPECT_FALSE(Window()->isVisible());
  ProcessEvents();
  EXPECT_FALSE(closedByFallback);
}

TEST_F(QtWindowTest, TabWalksTheTabStopsInTableOrderAndBacktabWalksBack) {
  // With rows in it, the list must still give Tab away instead of walking its cells.
  for (int row = 0; row < 2; ++row) SetListItemText(kList, InsertListItem(kList), 1, "模组");
  Control<QTableWidget>(kList)->setCurrentCell(0, 0);
  Control(kList)->setFocus(Qt::TabFocusReason);
  const Text forward[] = {"组合框1",    "选择框1",  "选择框2",    "生存模式", "无尽模式",
                          "荒野模式",   "模组设置", "选择框3",    "世界设置", "玩家名单",
                          "服务器日志", "选择框4",  "超级列表框1"};
  for (const Text& expected : forward) {
    QTest::keyClick(Window()->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), expected);
  }
  const Text backward[] = {"选择框4",  "服务器日志", "玩家名单",   "世界设置", "选择框3",
                           "模组设置", "荒野模式",   "无尽模式",   "生存模式", "选择框2",
                           "选择框1",  "组合框1",    "超级列表框1"};
  for (const Text& expected : backward) {
    QTest::keyClick(Window()->focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(FocusedName(), expected);
  }
}

TEST_F(QtWindowTest, EditBoxesAndTheButtonTakeTheFocusByMouse) {
  for (const Text name : {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "生成存档"}) {
    SCOPED_TRACE(name);
    QTest::mouseClick(Control(name), Qt::LeftButton);
    EXPECT_EQ(FocusedName(), name);
  }
}

// The window built from the layout table: controls by name, geometry, start states, fonts, size.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "ui/controls.h"
#include "ui/window_system.h"
#include "window_fixture.h"

namespace {

bool IsOfKind(const QWidget* widget, ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return qobject_cast<const QLabel*>(widget) != nullptr;
    case ControlKind::EditBox:
      return qobject_cast<const QLineEdit*>(widget) != nullptr;
    case ControlKind::ListView:
      return qobject_cast<const QTableWidget*>(widget) != nullptr;
    case ControlKind::DropDownList:
      return qobject_cast<const QComboBox*>(widget) != nullptr;
    case ControlKind::CheckBox:
      return qobject_cast<const QCheckBox*>(widget) != nullptr;
    case ControlKind::Frame:
      return qobject_cast<const QFrame*>(widget) != nullptr &&
             qobject_cast<const QLabel*>(widget) == nullptr;
    case ControlKind::RadioButton:
      return qobject_cast<const QRadioButton*>(widget) != nullptr;
    case ControlKind::Button:
      return qobject_cast<const QPushButton*>(widget) != nullptr;
  }
  return false;
}

// Whether a check box's or radio's caption fits the caption area its style gives it.
bool ButtonCaptionFits(const QWidget* widget) {
  auto* button = qobject_cast<const QAbstractButton*>(widget);
  QStyleOptionButton option;
  option.initFrom(widget);
  option.text = button->text();
  const QStyle::SubElement area = qobject_cast<const QCheckBox*>(widget) != nullptr
                                      ? QStyle::SE_CheckBoxContents
                                      : QStyle::SE_RadioButtonContents;
  const QRect room = widget->style()->subElementRect(area, &option, widget);
  return widget->fontMetrics().horizontalAdvance(button->text()) <= room.width() &&
         room.right() < widget->width() && widget->fontMetrics().height() <= widget->height();
}

Text CaptionOf(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return qt_ui::FromQString(label->text());
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    return qt_ui::FromQString(button->text());
  }
  return Text();
}

}  // namespace

TEST_F(QtWindowTest, EveryControlOfTheTableIsAWidgetOfItsKindNamedPlacedAndCaptioned) {
  const WindowLayout& layout = MainWindowLayout();
  ASSERT_EQ(layout.controls.size(), 26u);
  for (const ControlLayout& c : layout.controls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Control(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(IsOfKind(widget, c.kind));
    EXPECT_EQ(qt_ui::FromQString(widget->parentWidget()->objectName()), c.parent);
    EXPECT_EQ(widget->pos(), QPoint(c.left, c.top));
    EXPECT_EQ(widget->width(), c.width);
    if (c.kind == ControlKind::DropDownList) {
      // The layout height is that of the opened list; the closed box is as tall as its font needs.
      EXPECT_LE(widget->height(), 22);
    } else {
      EXPECT_EQ(widget->height(), c.height);
    }
    EXPECT_EQ(widget->isEnabled(), c.enabled);
    EXPECT_TRUE(widget->isVisible());
    if (c.kind == ControlKind::Label || c.kind == ControlKind::CheckBox ||
        c.kind == ControlKind::RadioButton || c.kind == ControlKind::Button) {
      EXPECT_EQ(CaptionOf(widget), c.text);
      EXPECT_EQ(GetControlText(c.name), c.text);
    }
  }
}

TEST_F(QtWindowTest, ChecksAndRadiosStartAsTheTableSays) {
  const struct {
    Text name;
    int checked;
    bool enabled;
  } cases[] = {
      {"生存模式", 1, true}, {"无尽模式", 0, true}, {"荒野模式", 0, true},
      {"单选框4", 0, false}, {"选择框1", 0, true},  {"选择框2", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetChecked(c.name), c.checked);
    EXPECT_EQ(Control(c.name)->isEnabled(), c.enabled);
  }
}

TEST_F(QtWindowTest, DropDownListHoldsTheSixItemsWithTwelveSelectedAndTakesNoTypedText) {
  auto* combo = Control<QComboBox>("组合框1");
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());
  EXPECT_EQ(GetComboSelection("组合框1"), 1);
  EXPECT_EQ(GetControlText("组合框1"), "12");
  const Text items[] = {"6", "12", "24", "36", "48", "64", ""};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GetComboItemText("组合框1", i), items[i]) << i;
  EXPECT_EQ(GetComboItemText("组合框1", -1), "");
}

TEST_F(QtWindowTest, EditBoxesStartEmptyAndShowThePasswordAsTyped) {
  for (const Text name : {"编辑框1", "编辑框2", "编辑框3", "编辑框4"}) {
    SCOPED_TRACE(name);
    auto* edit = Control<QLineEdit>(name);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetControlText(name), "");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
  }
  auto* password = Control<QLineEdit>("编辑框4");
  password->setFocus();
  // Chinese arrives through the input method, the rest as keys.
  QInputMethodEvent composed;
  composed.setCommitString(QStringLiteral("口令"));
  QApplication::sendEvent(password, &composed);
  QTest::keyClicks(password, QStringLiteral(" ab1"));
  EXPECT_EQ(password->displayText(), QStringLiteral("口令 ab1"));
  EXPECT_EQ(GetControlText("编辑框4"), "口令 ab1");
}

TEST_F(QtWindowTest, ListStartsEmptyWithFiveFixedUnsortableColumns) {
  auto* list = Control<QTableWidget>("超级列表框1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(GetListItemCount("超级列表框1"), 0);
  const struct {
    QString caption;
    int width;
  } columns[] = {{QStringLiteral("序号"), 40},
                 {QStringLiteral("名称"), 100},
                 {QStringLiteral("类型"), 56},
                 {QStringLiteral("服务器副本"), 72},
                 {QStringLiteral("路径"), 108}};
  ASSERT_EQ(list->columnCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list->horizontalHeaderItem(i)->text(), columns[i].caption);
    EXPECT_EQ(list->columnWidth(i), columns[i].width);
  }
  EXPECT_FALSE(list->horizontalHeader()->sectionsClickable());
  EXPECT_FALSE(list->isSortingEnabled());
  EXPECT_FALSE(list->verticalHeader()->isVisible());
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_TRUE(list->showGrid());
}

TEST_F(QtWindowTest, WindowIsTitledGrowsFromItsDrawnSizeAndIsCentred) {
  QWidget* window = Window();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tamberlode"));
  EXPECT_EQ(window->size(), QSize(392, 360));
  EXPECT_EQ(window->minimumSize(), QSize(392, 360)) << "the drawn size is the smallest";
  window->resize(600, 500);
  EXPECT_EQ(window->size(), QSize(600, 500));
  window->resize(300, 200);
  EXPECT_EQ(window->size(), QSize(392, 360));
  window->resize(392, 360);
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(window->pos(), QPoint(screen.x() + (screen.width() - 397) / 2,
                                  screen.y() + (screen.height() - 387) / 2));
}

TEST_F(QtWindowTest, LabelsUseTwelvePixelChineseFaceAndEveryCaptionFits) {
  for (const ControlLayout& c : MainWindowLayout().controls) {
    SCOPED_TRACE(c.name);
    QWidget* widget = Control(c.name);
    const QFontMetrics metrics = widget->fontMetrics();
    const QString caption = qt_ui::ToQString(c.text);
    switch (c.kind) {
      case ControlKind::Label: {
        const QFontInfo info(widget->font());
        EXPECT_EQ(info.pixelSize(), 12);
        EXPECT_TRUE(info.family().contains(QStringLiteral("CJK")) ||
                    info.family().contains(QStringLiteral("WenQuanYi")))
            << info.family().toStdString();
        EXPECT_LE(metrics.horizontalAdvance(caption), c.width);
        break;
      }
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        EXPECT_TRUE(ButtonCaptionFits(widget));
        break;
      case ControlKind::Button:
        EXPECT_LE(metrics.horizontalAdvance(caption) +
                      2 * widget->style()->pixelMetric(QStyle::PM_ButtonMargin),
                  c.width);
        break;
      default:
        // Everything but the labels is in the desktop's UI font face.
        EXPECT_EQ(widget->font().family(), QApplication::font().family());
        break;
    }
  }
}

TEST_F(QtWindowTest, ControlFontShrinksFromALargeDesktopFontOnlyAsFarAsTheCaptionsNeed) {
  const QFont desktopFont = QApplication::font();
  const struct {
    int desktopPixels;
    bool shrinks;
  } cases[] = {{12, false}, {16, true}, {24, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktopPixels);
    QFont font = desktopFont;
    font.setPixelSize(c.desktopPixels);
    QApplication::setFont(font);
    DestroyMainWindow();
    CreateMainWindow(MainWindowLayout());
    const int used = QFontInfo(Control("选择框1")->font()).pixelSize();
    EXPECT_EQ(used < c.desktopPixels, c.shrinks) << used;
    EXPECT_EQ(QFontInfo(Control("标签1")->font()).pixelSize(), 12);
    for (const ControlLayout& control : MainWindowLayout().controls) {
      if (control.kind != ControlKind::CheckBox && control.kind != ControlKind::RadioButton) {
        continue;
      }
      SCOPED_TRACE(control.name);
      QWidget* widget = Control(control.name);
      EXPECT_TRUE(ButtonCaptionFits(widget));
      EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), used);
    }
    // One pixel more would not have fitted the captions.
    if (c.shrinks) {
      QFont larger = font;
      larger.setPixelSize(used + 1);
      bool allFit = true;
      for (const ControlLayout& control : MainWindowLayout().controls) {
        if (control.kind != ControlKind::CheckBox && control.kind != ControlKind::RadioButton) {
          continue;
        }
        QWidget* widget = Control(control.name);
        widget->setFont(larger);
        allFit = allFit && ButtonCaptionFits(widget);
      }
      EXPECT_FALSE(allFit);
    }
  }
  QApplication::setFont(desktopFont);
}

// The window's icon is the one of the menu entry, drawn for each size the desktop asks for.
TEST_F(QtWindowTest, WindowIconHasEverySizeOfTheMenuEntrysIcon) {
  QList<QSize> sizes = Window()->windowIcon().availableSizes();
  std::sort(sizes.begin(), sizes.end(),
            [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
  EXPECT_EQ(
      sizes,
      QList<QSize>(
          {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
  // The tile's green and the letter's gold, as packaging/make_icons.sh draws them.
  const QImage image = Window()->windowIcon().pixmap(256, 256).toImage();
  EXPECT_EQ(image.pixelColor(20, 128).name(), QStringLiteral("#2f6b55"));
  EXPECT_EQ(image.pixelColor(128, 70).name(), QStringLiteral("#f2c14e"));
}

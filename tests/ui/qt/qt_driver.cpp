// The window contract's user actions on the real Qt widgets, offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "app/main_window_layout.h"
#include "tests/ui/contract/window_driver.h"
#include "ui/choices_dialog.h"
#include "ui/dialogs.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"
#include "ui/window_system.h"

using qt_ui::FindControl;
using qt_ui::FromQString;
using qt_ui::ToQString;

void OpenDriverWindow() {
  CreateMainWindow(MainWindowLayout());
  ShowMainWindow();
  ProcessEvents();
}

void CloseDriverWindow() {
  DestroyMainWindow();
}

void UserClick(const Text& name) {
  QWidget* widget = FindControl(name);
  ASSERT_NE(widget, nullptr) << name;
  QTest::mouseClick(widget, Qt::LeftButton);
  ProcessEvents();
}

void UserType(const Text& name, const Text& text) {
  auto* edit = qobject_cast<QLineEdit*>(FindControl(name));
  ASSERT_NE(edit, nullptr) << name;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  // Chinese text arrives from the input method as a committed string.
  QInputMethodEvent typed;
  typed.setCommitString(ToQString(text));
  QApplication::sendEvent(edit, &typed);
}

void UserSelectItem(const Text& name, int index) {
  auto* combo = qobject_cast<QComboBox*>(FindControl(name));
  ASSERT_NE(combo, nullptr) << name;
  combo->setCurrentIndex(index);
}

void UserTickRow(const Text& name, int row) {
  auto* list = qobject_cast<QTableWidget*>(FindControl(name));
  ASSERT_NE(list, nullptr) << name;
  QTableWidgetItem* cell = list->item(row, 0);
  ASSERT_NE(cell, nullptr) << row;
  cell->setCheckState(cell->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

Text ShownCaption(const Text& name) {
  QWidget* widget = FindControl(name);
  QStringList parts;
  if (auto* label = qobject_cast<QLabel*>(widget)) return FromQString(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromQString(button->text());
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    for (int i = 0; i < combo->count(); ++i) parts.append(combo->itemText(i));
  }
  if (auto* list = qobject_cast<QTableWidget*>(widget)) {
    for (int i = 0; i < list->columnCount(); ++i) {
      parts.append(list->horizontalHeaderItem(i)->text());
    }
  }
  return FromQString(parts.join(QLatin1Char('|')));
}

Text ShownWindowTitle() {
  return FromQString(qt_ui::TheMainWindow()->windowTitle());
}

MessageAnswer ShowMessageAndPress(const Text& text, MessageButtons buttons, const Text& title,
                                  MessageAnswer press, SeenMessage& seen) {
  const std::pair<MessageAnswer, QMessageBox::StandardButton> buttonOf[] = {
      {MessageAnswer::Ok, QMessageBox::Ok},         {MessageAnswer::Cancel, QMessageBox::Cancel},
      {MessageAnswer::Abort, QMessageBox::Abort},   {MessageAnswer::Retry, QMessageBox::Retry},
      {MessageAnswer::Ignore, QMessageBox::Ignore}, {MessageAnswer::Yes, QMessageBox::Yes},
      {MessageAnswer::No, QMessageBox::No}};
  QMessageBox::StandardButton standard = QMessageBox::NoButton;
  for (const auto& [answer, button] : buttonOf) {
    if (answer == press) standard = button;
  }
  // Pressed once the box's own event loop runs.
  QMetaObject::invokeMethod(
      qApp,
      [&seen, standard] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen = {FromQString(box->windowTitle()), FromQString(box->text()),
                static_cast<int>(box->buttons().size())};
        if (QAbstractButton* button = box->button(standard)) {
          button->click();
        } else {
          box->done(QMessageBox::NoButton);  // a box without that button must not hang the test
        }
      },
      Qt::QueuedConnection);
  return ShowMessage(text, buttons, title);
}

std::optional<std::vector<int>> ShowChoicesAndAct(const ChoicesDialog& dialog,
                                                  const std::vector<ChoicesStep>& steps,
                                                  SeenChoices& seen) {
  // Played once the dialog's own event loop runs.
  QMetaObject::invokeMethod(
      qApp,
      [&seen, &steps] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr) return;
        // Active, as a window manager makes a new dialog.
        shown->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }));
        seen.title = FromQString(shown->windowTitle());
        for (int row = 0;; ++row) {
          if (auto* heading = shown->findChild<QLabel*>(QString("heading%1").arg(row))) {
            seen.rows.push_back("# " + FromQString(heading->text()));
            continue;
          }
          auto* label = shown->findChild<QLabel*>(QString("label%1").arg(row));
          auto* combo = shown->findChild<QComboBox*>(QString("row%1").arg(row));
          if (label == nullptr || combo == nullptr) break;
          Text text = FromQString(label->text());
          // Appended piece by piece: GCC 12 warns falsely about a literal plus a temporary string.
          for (int i = 0; i < combo->count(); ++i) {
            text += '|';
            text += FromQString(combo->itemText(i));
          }
          seen.rows.push_back(text);
        }
        if (auto* tabs = shown->findChild<QTabWidget*>("pages")) {
          for (int page = 0; page < tabs->count(); ++page) {
            seen.pages.push_back(FromQString(tabs->tabText(page)));
          }
        }
        auto* hover = shown->findChild<QLabel*>("hover");
        const auto shownHover = [hover] {
          return hover != nullptr ? FromQString(hover->text()) : Text();
        };
        if (QWidget* focused = QApplication::focusWidget()) {
          const QString name = focused->objectName();
          if (qobject_cast<QComboBox*>(focused) != nullptr && name.startsWith("row")) {
            seen.focusedRow = name.mid(3).toInt();
          }
        }
        seen.openingHover = shownHover();
        seen.width = shown->width();
        seen.height = shown->height();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        seen.screenWidth = screen.width();
        seen.screenHeight = screen.height();
        if (auto* rows = shown->findChild<QScrollArea*>("rows")) {
          seen.rowsHeight = rows->widget()->sizeHint().height();
          seen.rowsRoom = rows->viewport()->height();
        }
        if (auto* notice = shown->findChild<QLabel*>("topNotice"); notice && notice->isVisible()) {
          seen.topNotice = FromQString(notice->text());
        }
        const auto press = [shown](const char* name) {
          if (auto* button = shown->findChild<QAbstractButton*>(name)) button->click();
        };
        for (const ChoicesStep& step : steps) {
          switch (step.kind) {
            case ChoicesStep::Kind::Select:
              if (auto* combo = shown->findChild<QComboBox*>(QString("row%1").arg(step.row))) {
                combo->setFocus();
                combo->setCurrentIndex(step.choice);
              }
              seen.hovers.push_back(shownHover());
              break;
            case ChoicesStep::Kind::Reset:
              press("reset");
              seen.hovers.push_back(shownHover());
              break;
            case ChoicesStep::Kind::Page:
              if (auto* tabs = shown->findChild<QTabWidget*>("pages")) {
                tabs->setCurrentIndex(step.row);
              }
              seen.hovers.push_back(shownHover());
              break;
            case ChoicesStep::Kind::Ok:
              press("ok");
              return;
            case ChoicesStep::Kind::Cancel:
              press("cancel");
              return;
            case ChoicesStep::Kind::Escape:
              QTest::keyClick(shown, Qt::Key_Escape);
              return;
          }
        }
        shown->reject();  // steps that leave it open must not hang the test
      },
      Qt::QueuedConnection);
  return ShowChoicesDialog(dialog);
}

std::optional<ListsDialogResult> ShowListsAndAct(const ListsDialog& dialog,
                                                 const std::vector<ListsStep>& steps,
                                                 SeenLists& seen) {
  // Played once the dialog's own event loop runs.
  QMetaObject::invokeMethod(
      qApp,
      [&seen, &steps] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr) return;
        shown->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }));
        seen.title = FromQString(shown->windowTitle());
        const auto named = [shown](const char* kind, int list) {
          return QString("%1%2").arg(kind).arg(list);
        };
        const auto shownRows = [&] {
          std::vector<std::vector<Text>> all;
          for (int list = 0;; ++list) {
            auto* rows = shown->findChild<QListWidget*>(named("list", list));
            if (rows == nullptr) break;
            std::vector<Text> texts;
            for (int row = 0; row < rows->count(); ++row) {
              texts.push_back(FromQString(rows->item(row)->text()));
            }
            all.push_back(texts);
          }
          return all;
        };
        for (int list = 0;; ++list) {
          auto* label = shown->findChild<QLabel*>(named("label", list));
          if (label == nullptr) break;
          seen.labels.push_back(FromQString(label->text()));
        }
        seen.openingRows = shownRows();
        if (auto* label = shown->findChild<QLabel*>("numberLabel")) {
          seen.numberLabel = FromQString(label->text());
        }
        if (auto* number = shown->findChild<QSpinBox*>("number")) {
          seen.openingNumber = number->value();
        }
        if (auto* top = shown->findChild<QLabel*>("topNotice"); top && top->isVisible()) {
          seen.topNotice = FromQString(top->text());
        }
        auto* notice = shown->findChild<QLabel*>("notice");
        const auto press = [shown](const QString& name) {
          if (auto* button = shown->findChild<QAbstractButton*>(name)) button->click();
        };
        for (const ListsStep& step : steps) {
          auto* entry = shown->findChild<QLineEdit*>(named("entry", step.list));
          switch (step.kind) {
            case ListsStep::Kind::Add:
            case ListsStep::Kind::AddWithEnter:
              if (entry == nullptr) break;
              entry->setFocus();
              entry->setText(ToQString(step.text));
              if (step.kind == ListsStep::Kind::Add) {
                press(named("add", step.list));
              } else {
                QTest::keyClick(entry, Qt::Key_Return);
              }
              seen.boxes.push_back(FromQString(entry->text()));
              seen.notices.push_back(notice != nullptr ? FromQString(notice->text()) : Text());
              break;
            case ListsStep::Kind::Remove:
              if (auto* rows = shown->findChild<QListWidget*>(named("list", step.list))) {
                rows->clearSelection();
                for (int row : step.rows) {
                  if (QListWidgetItem* item = rows->item(row)) item->setSelected(true);
                }
              }
              press(named("remove", step.list));
              break;
            case ListsStep::Kind::Number:
              // As the arrows and the keys set it: within its bounds.
              if (auto* number = shown->findChild<QSpinBox*>("number")) {
                number->setFocus();
                number->setValue(step.number);
              }
              break;
            case ListsStep::Kind::Ok:
              seen.rows = shownRows();
              press("ok");
              return;
            case ListsStep::Kind::Cancel:
              seen.rows = shownRows();
              press("cancel");
              return;
            case ListsStep::Kind::Escape:
              seen.rows = shownRows();
              QTest::keyClick(shown, Qt::Key_Escape);
              return;
          }
        }
        shown->reject();  // steps that leave it open must not hang the test
      },
      Qt::QueuedConnection);
  return ShowListsDialog(dialog);
}

void UserResizeWindow(int clientWidth, int clientHeight) {
  qt_ui::TheMainWindow()->resize(clientWidth, clientHeight);
  ProcessEvents();
}

ControlRect ShownRect(const Text& name) {
  QWidget* widget = FindControl(name);
  if (widget == nullptr) return ControlRect();
  const QRect rect = widget->geometry();
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

Text ShownRowHover(const Text& name, int row) {
  auto* list = dynamic_cast<QTableWidget*>(FindControl(name));
  QTableWidgetItem* cell = list == nullptr ? nullptr : list->item(row, 0);
  return cell == nullptr ? Text() : FromQString(cell->toolTip());
}

void ShowLogAndAct(const LogDialog& dialog, const std::vector<LogStep>& steps, SeenLog& seen) {
  // Played once the dialog's own event loop runs.
  QMetaObject::invokeMethod(
      qApp,
      [&seen, &steps] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr) return;
        shown->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }));
        seen.title = FromQString(shown->windowTitle());
        auto* tabs = shown->findChild<QTabBar*>("pages");
        auto* findings = shown->findChild<QListWidget*>("findings");
        auto* log = shown->findChild<QPlainTextEdit*>("log");
        ASSERT_TRUE(tabs != nullptr && findings != nullptr && log != nullptr);
        for (int page = 0; page < tabs->count(); ++page) {
          seen.pages.push_back(FromQString(tabs->tabText(page)));
        }
        const auto label = [shown](const char* name) {
          auto* shownLabel = shown->findChild<QLabel*>(name);
          return shownLabel == nullptr ? Text() : FromQString(shownLabel->text());
        };
        const auto state = [&] {
          SeenLogPage page{label("verdict"), {}, label("detail"), label("logNote"), {}, {}, false};
          for (int row = 0; row < findings->count(); ++row) {
            page.findings.push_back(FromQString(findings->item(row)->text()));
          }
          QStringList lines = log->toPlainText().split('\n');
          if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
          for (const QString& line : lines) page.logLines.push_back(FromQString(line));
          page.selected = FromQString(log->textCursor().selectedText());
          if (auto* folder = shown->findChild<QPushButton*>("openFolder")) {
            page.folderEnabled = folder->isEnabled();
          }
          seen.states.push_back(page);
        };
        state();
        for (const LogStep& step : steps) {
          switch (step.kind) {
            case LogStep::Kind::Page:
              tabs->setFocus();
              tabs->setCurrentIndex(step.index);
              break;
            case LogStep::Kind::Select:
              findings->setFocus();
              findings->setCurrentRow(step.index);
              break;
            case LogStep::Kind::Activate:
              // Enter on the row: the dialog stays open.
              findings->setFocus();
              findings->setCurrentRow(step.index);
              QTest::keyClick(findings, Qt::Key_Return);
              break;
            case LogStep::Kind::Escape:
              QTest::keyClick(shown, Qt::Key_Escape);
              seen.closed = QTest::qWaitFor([shown] { return !shown->isVisible(); });
              return;
          }
          state();
        }
        shown->reject();  // steps that leave it open must not hang the test
      },
      Qt::QueuedConnection);
  ShowLogDialog(dialog);
}

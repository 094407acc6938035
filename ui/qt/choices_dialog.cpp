// Services: ShowChoicesDialog.
#include "ui/choices_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"

using qt_ui::ToQString;

namespace {

// Lines of hover text the dialog keeps room for under the rows.
constexpr int kHoverLines = 3;

}  // namespace

std::optional<std::vector<int>> ShowChoicesDialog(const ChoicesDialog& description) {
  ChoicesModel model(description);
  QDialog dialog(qt_ui::TheMainWindow());
  dialog.setWindowTitle(ToQString(description.title));
  auto* outer = new QVBoxLayout(&dialog);
  if (!description.topNotice.empty()) {
    auto* notice = new QLabel(ToQString(description.topNotice), &dialog);
    notice->setObjectName("topNotice");
    notice->setTextFormat(Qt::PlainText);
    outer->addWidget(notice);
  }
  // The rows' page, or the tabs of the pages, stand at this place of the layout.
  const int rowsItem = outer->count();

  auto* hover = new QLabel(&dialog);
  hover->setObjectName("hover");
  hover->setTextFormat(Qt::PlainText);
  hover->setWordWrap(true);
  hover->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hover->setMinimumHeight(hover->fontMetrics().lineSpacing() * kHoverLines);
  const auto showHover = [hover, &model] { hover->setText(ToQString(model.Hover())); };

  // Each page's rows scroll; the hover text and the buttons stay in view under them.
  std::vector<QComboBox*> combos(description.rows.size(), nullptr);
  std::vector<QScrollArea*> scrolls;
  for (int page = 0; page < PageCount(description); ++page) {
    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName(page == 0 ? QString("rows") : QString("rows%1").arg(page));
    scroll->setWidgetResizable(true);
    auto* panel = new QWidget(scroll);
    auto* grid = new QGridLayout(panel);
    const std::vector<int> rows = PageRows(description, page);
    for (size_t at = 0; at < rows.size(); ++at) {
      const int line = rows[at];
      const int gridLine = static_cast<int>(at);
      const ChoiceRow& row = description.rows[static_cast<size_t>(line)];
      auto* label = new QLabel(ToQString(row.label), panel);
      label->setTextFormat(Qt::PlainText);
      if (row.heading) {
        label->setObjectName(QString("heading%1").arg(line));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        grid->addWidget(label, gridLine, 0, 1, 2);
        continue;
      }
      label->setObjectName(QString("label%1").arg(line));
      auto* combo = new QComboBox(panel);
      combo->setObjectName(QString("row%1").arg(line));
      for (const Text& choice : row.choices) combo->addItem(ToQString(choice));
      combo->setCurrentIndex(model.Selected(line));
      label->setBuddy(combo);
      grid->addWidget(label, gridLine, 0);
      grid->addWidget(combo, gridLine, 1);
      combos[static_cast<size_t>(line)] = combo;
      QObject::connect(combo, &QComboBox::currentIndexChanged, hover,
                       [&model, line, showHover](int choice) {
                         model.Select(line, choice);
                         showHover();
                       });
      // The row in focus shows its hover text, and is scrolled into view.
      QObject::connect(qApp, &QApplication::focusChanged, combo,
                       [&model, line, combo, scroll, showHover](QWidget*, QWidget* now) {
                         if (now != combo) return;
                         model.Focus(line);
                         showHover();
                         scroll->ensureWidgetVisible(combo);
                       });
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(static_cast<int>(rows.size()), 1);
    scroll->setWidget(panel);
    scrolls.push_back(scroll);
  }
  const auto focusRow = [&model, &combos] {
    if (model.FocusRow() >= 0) combos[static_cast<size_t>(model.FocusRow())]->setFocus();
  };
  if (description.pages.empty()) {
    outer->addWidget(scrolls.front(), 1);
  } else {
    auto* tabs = new QTabWidget(&dialog);
    tabs->setObjectName("pages");
    for (size_t page = 0; page < scrolls.size(); ++page) {
      tabs->addTab(scrolls[page], ToQString(description.pages[page]));
    }
    QObject::connect(tabs, &QTabWidget::currentChanged, &dialog,
                     [&model, focusRow, showHover](int page) {
                       model.ShowPage(page);
                       focusRow();
                       showHover();
                     });
    outer->addWidget(tabs, 1);
  }
  outer->addWidget(hover);

  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* reset =
      buttons->addButton(ToQString(kResetChoicesCaption), QDialogButtonBox::ResetRole);
  reset->setObjectName("reset");
  QPushButton* ok = buttons->addButton(ToQString("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("ok");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(ToQString("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("cancel");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(reset, &QPushButton::clicked, &dialog, [&model, &combos, showHover] {
    model.ResetToDefaults();
    for (size_t i = 0; i < combos.size(); ++i) {
      if (combos[i] != nullptr) combos[i]->setCurrentIndex(model.Selected(static_cast<int>(i)));
    }
    showHover();
  });
  outer->addWidget(buttons);

  // The first row that is no heading starts with the focus, and its hover text shows.
  focusRow();
  showHover();

  // What the rows need (inside the scroll area's frame), and what the hover text, the buttons and
  // the margins take under them, once the layout has settled.
  outer->activate();
  // The tallest page, and the tabs above it.
  int rowsHeight = 0;
  for (QScrollArea* scroll : scrolls) {
    rowsHeight =
        std::max(rowsHeight, scroll->widget()->sizeHint().height() + 2 * scroll->frameWidth());
  }
  if (!description.pages.empty()) {
    rowsHeight += dialog.findChild<QTabWidget*>("pages")->tabBar()->sizeHint().height();
  }
  // The line of notice above the rows counts with what stands under them.
  const int belowHeight = outer->sizeHint().height() - outer->itemAt(rowsItem)->sizeHint().height();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const DialogSize size =
      ChoicesDialogSize(rowsHeight, belowHeight, {screen.width(), screen.height()});
  dialog.resize(size.width, size.height);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return model.Result();
}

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
#include <QVBoxLayout>

#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"

using qt_ui::ToQString;

namespace {

// Lines of hover text the dialog keeps room for under the rows.
constexpr int kHoverLines = 3;

}  // namespace

std::optional<std::vector<int>> ShowChoicesDialog(const ChoicesDialog& description) {
  QDialog dialog(qt_ui::TheMainWindow());
  dialog.setWindowTitle(ToQString(description.title));
  auto* outer = new QVBoxLayout(&dialog);

  // The rows scroll; the hover text and the buttons stay in view under them.
  auto* scroll = new QScrollArea(&dialog);
  scroll->setObjectName("rows");
  scroll->setWidgetResizable(true);
  auto* panel = new QWidget(scroll);
  auto* grid = new QGridLayout(panel);
  auto* hover = new QLabel(&dialog);
  hover->setObjectName("hover");
  hover->setTextFormat(Qt::PlainText);
  hover->setWordWrap(true);
  hover->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hover->setMinimumHeight(hover->fontMetrics().lineSpacing() * kHoverLines);

  std::vector<QComboBox*> combos(description.rows.size(), nullptr);
  for (size_t i = 0; i < description.rows.size(); ++i) {
    const ChoiceRow& row = description.rows[i];
    const int line = static_cast<int>(i);
    auto* label = new QLabel(ToQString(row.label), panel);
    label->setTextFormat(Qt::PlainText);
    if (row.heading) {
      label->setObjectName(QString("heading%1").arg(line));
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      grid->addWidget(label, line, 0, 1, 2);
      continue;
    }
    label->setObjectName(QString("label%1").arg(line));
    auto* combo = new QComboBox(panel);
    combo->setObjectName(QString("row%1").arg(line));
    for (const Text& choice : row.choices) combo->addItem(ToQString(choice));
    combo->setCurrentIndex(row.selected);
    label->setBuddy(combo);
    grid->addWidget(label, line, 0);
    grid->addWidget(combo, line, 1);
    combos[i] = combo;
    const auto showHover = [hover, combo, &row] {
      hover->setText(ToQString(ChoiceHoverText(row, combo->currentIndex())));
    };
    QObject::connect(combo, &QComboBox::currentIndexChanged, hover, showHover);
    // The row in focus shows its hover text, and is scrolled into view.
    QObject::connect(qApp, &QApplication::focusChanged, combo,
                     [combo, scroll, showHover](QWidget*, QWidget* now) {
                       if (now != combo) return;
                       showHover();
                       scroll->ensureWidgetVisible(combo);
                     });
  }
  // The first choice has the focus and shows its hover text from the start.
  for (size_t i = 0; i < combos.size(); ++i) {
    if (combos[i] == nullptr) continue;
    combos[i]->setFocus();
    hover->setText(ToQString(ChoiceHoverText(description.rows[i], combos[i]->currentIndex())));
    break;
  }
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(static_cast<int>(description.rows.size()), 1);
  scroll->setWidget(panel);
  outer->addWidget(scroll, 1);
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
  QObject::connect(reset, &QPushButton::clicked, &dialog, [&description, &combos] {
    for (size_t i = 0; i < combos.size(); ++i) {
      const int defaultChoice = description.rows[i].defaultChoice;
      if (combos[i] != nullptr && defaultChoice >= 0) combos[i]->setCurrentIndex(defaultChoice);
    }
  });
  outer->addWidget(buttons);

  // As tall as the rows need, within the screen.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  dialog.resize(std::min(560, screen.width() - 40),
                std::min(panel->sizeHint().height() + 160, screen.height() * 4 / 5));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<int> selections;
  for (size_t i = 0; i < combos.size(); ++i) {
    selections.push_back(combos[i] != nullptr ? combos[i]->currentIndex()
                                              : description.rows[i].selected);
  }
  return selections;
}

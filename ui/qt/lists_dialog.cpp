// Services: ShowListsDialog.
#include "ui/lists_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"

using qt_ui::FromQString;
using qt_ui::ToQString;

namespace {

constexpr int kListWidth = 200;
constexpr int kListHeight = 240;

// Enter in an entry box adds what it holds and goes no further: the dialog's default button
// would close it.
class EnterAdds final : public QObject {
 public:
  EnterAdds(QObject* parent, std::function<void()> add) : QObject(parent), add_(std::move(add)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        add_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> add_;
};

void ShowRows(QListWidget* rows, const std::vector<Text>& shown) {
  rows->clear();
  for (const Text& row : shown) rows->addItem(ToQString(row));
}

}  // namespace

std::optional<ListsDialogResult> ShowListsDialog(const ListsDialog& description) {
  ListsModel model(description);
  QDialog dialog(qt_ui::TheMainWindow());
  dialog.setWindowTitle(ToQString(description.title));
  auto* outer = new QVBoxLayout(&dialog);
  if (!description.topNotice.empty()) {
    auto* topNotice = new QLabel(ToQString(description.topNotice), &dialog);
    topNotice->setObjectName("topNotice");
    topNotice->setTextFormat(Qt::PlainText);
    outer->addWidget(topNotice);
  }
  auto* columns = new QGridLayout();
  outer->addLayout(columns);

  auto* notice = new QLabel(&dialog);
  notice->setObjectName("notice");
  notice->setTextFormat(Qt::PlainText);
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  notice->setMinimumHeight(notice->fontMetrics().lineSpacing() * 3);

  QSpinBox* number = nullptr;
  for (size_t i = 0; i < description.lists.size(); ++i) {
    const int list = static_cast<int>(i);
    auto* label = new QLabel(ToQString(description.lists[i].label), &dialog);
    label->setObjectName(QString("label%1").arg(list));
    label->setTextFormat(Qt::PlainText);
    auto* rows = new QListWidget(&dialog);
    rows->setObjectName(QString("list%1").arg(list));
    rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows->setMinimumSize(kListWidth, kListHeight);
    label->setBuddy(rows);
    ShowRows(rows, model.ShownRows(list));
    auto* entry = new QLineEdit(&dialog);
    entry->setObjectName(QString("entry%1").arg(list));
    auto* add = new QPushButton(ToQString(kAddEntryCaption), &dialog);
    add->setObjectName(QString("add%1").arg(list));
    auto* remove = new QPushButton(ToQString(kRemoveEntriesCaption), &dialog);
    remove->setObjectName(QString("remove%1").arg(list));
    // A button with the focus takes Enter; none of these becomes the default button by that.
    add->setAutoDefault(false);
    remove->setAutoDefault(false);
    auto* typed = new QHBoxLayout();
    typed->addWidget(entry, 1);
    typed->addWidget(add);
    columns->addWidget(label, 0, list);
    columns->addWidget(rows, 1, list);
    columns->addLayout(typed, 2, list);
    columns->addWidget(remove, 3, list, Qt::AlignLeft);

    const auto addTyped = [&model, list, rows, entry, notice] {
      if (model.Add(list, FromQString(entry->text()))) {
        entry->clear();
        ShowRows(rows, model.ShownRows(list));
        rows->setCurrentRow(rows->count() - 1, QItemSelectionModel::NoUpdate);
      }
      notice->setText(ToQString(model.Notice()));
    };
    QObject::connect(add, &QPushButton::clicked, &dialog, addTyped);
    entry->installEventFilter(new EnterAdds(entry, addTyped));
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&model, list, rows] {
      std::vector<int> selected;
      for (const QModelIndex& index : rows->selectionModel()->selectedIndexes()) {
        selected.push_back(index.row());
      }
      model.Remove(list, selected);
      ShowRows(rows, model.ShownRows(list));
    });

    if (!description.numberLabel.empty() && list == description.numberList) {
      auto* numberLabel = new QLabel(ToQString(description.numberLabel), &dialog);
      numberLabel->setObjectName("numberLabel");
      number = new QSpinBox(&dialog);
      number->setObjectName("number");
      number->setRange(0, std::max(description.numberMax, 0));
      number->setValue(model.Number());
      numberLabel->setBuddy(number);
      auto* line = new QHBoxLayout();
      line->addWidget(numberLabel);
      line->addWidget(number, 1);
      columns->addLayout(line, 4, list);
      QObject::connect(number, &QSpinBox::valueChanged, &dialog,
                       [&model](int value) { model.SetNumber(value); });
    }
  }
  outer->addWidget(notice);

  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(ToQString("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("ok");
  QPushButton* cancel = buttons->addButton(ToQString("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("cancel");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  outer->addWidget(buttons);

  // The first list's box starts with the focus: an ID is typed first.
  if (auto* first = dialog.findChild<QLineEdit*>("entry0")) first->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // A number typed but not yet taken by the box counts too.
  if (number != nullptr) {
    number->interpretText();
    model.SetNumber(number->value());
  }
  return model.Result();
}

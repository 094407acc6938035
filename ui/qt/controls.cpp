// Services: GetControlText, SetControlText, SetControlEnabled, GetChecked, SetChecked,
// GetComboSelection, GetComboItemText, SetComboSelection, InsertListItem, ClearListItems,
// GetListItemCount, SetListItemText, GetListItemText, GetListItemChecked, SetListItemChecked,
// SetListItemHover, GetListSelection, FitListColumns.
#include "ui/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/widgets.h"

using qt_ui::FindControl;
using qt_ui::FromQString;

namespace {

template <typename Widget>
Widget* Find(const Text& name) {
  return dynamic_cast<Widget*>(FindControl(name));
}

QTableWidgetItem* Cell(const Text& name, int row, int column) {
  auto* list = Find<qt_ui::ReportList>(name);
  if (list == nullptr || row < 0 || row >= list->rowCount() || column < 0 ||
      column >= list->columnCount()) {
    return nullptr;
  }
  return list->item(row, column);
}

}  // namespace

Text GetControlText(const Text& name) {
  if (auto* edit = Find<QLineEdit>(name)) return FromQString(edit->text());
  if (auto* button = Find<QAbstractButton>(name)) return FromQString(button->text());
  if (auto* label = Find<QLabel>(name)) return FromQString(label->text());
  if (auto* combo = Find<QComboBox>(name)) return FromQString(combo->currentText());
  return Text();
}

void SetControlText(const Text& name, const Text& text) {
  if (auto* edit = Find<QLineEdit>(name)) {
    edit->setText(qt_ui::ToQString(text));
    // A text longer than the box shows from its start, as one typed in does once left.
    edit->setCursorPosition(0);
  } else if (auto* label = Find<QLabel>(name)) {
    label->setText(qt_ui::ToQString(text));
  }
}

void SetControlEnabled(const Text& name, bool enabled) {
  if (QWidget* control = FindControl(name)) control->setEnabled(enabled);
}

int GetChecked(const Text& name) {
  auto* button = Find<QAbstractButton>(name);
  return button != nullptr && button->isChecked() ? 1 : 0;
}

void SetChecked(const Text& name, int checked) {
  if (auto* button = Find<QAbstractButton>(name)) button->setChecked(checked != 0);
}

int GetComboSelection(const Text& name) {
  auto* combo = Find<QComboBox>(name);
  return combo == nullptr ? -1 : combo->currentIndex();
}

Text GetComboItemText(const Text& name, int index) {
  auto* combo = Find<QComboBox>(name);
  if (combo == nullptr || index < 0 || index >= combo->count()) return Text();
  return FromQString(combo->itemText(index));
}

void SetComboSelection(const Text& name, int index) {
  auto* combo = Find<QComboBox>(name);
  if (combo != nullptr) combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int InsertListItem(const Text& name) {
  auto* list = Find<qt_ui::ReportList>(name);
  return list == nullptr ? -1 : list->AppendRow();
}

void ClearListItems(const Text& name) {
  if (auto* list = Find<qt_ui::ReportList>(name)) list->setRowCount(0);
}

int GetListItemCount(const Text& name) {
  auto* list = Find<qt_ui::ReportList>(name);
  return list == nullptr ? 0 : list->rowCount();
}

void SetListItemText(const Text& name, int row, int column, const Text& text) {
  if (QTableWidgetItem* cell = Cell(name, row, column)) cell->setText(qt_ui::ToQString(text));
}

Text GetListItemText(const Text& name, int row, int column) {
  QTableWidgetItem* cell = Cell(name, row, column);
  return cell == nullptr ? Text() : FromQString(cell->text());
}

bool GetListItemChecked(const Text& name, int row) {
  QTableWidgetItem* cell = Cell(name, row, 0);
  return cell != nullptr && cell->checkState() == Qt::Checked;
}

void SetListItemChecked(const Text& name, int row, bool checked) {
  if (QTableWidgetItem* cell = Cell(name, row, 0)) {
    cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

void SetListItemHover(const Text& name, int row, const Text& text) {
  auto* list = Find<qt_ui::ReportList>(name);
  if (list == nullptr || row < 0 || row >= list->rowCount()) return;
  for (int column = 0; column < list->columnCount(); ++column) {
    if (QTableWidgetItem* cell = list->item(row, column)) cell->setToolTip(qt_ui::ToQString(text));
  }
}

int GetListSelection(const Text& name) {
  auto* list = Find<qt_ui::ReportList>(name);
  if (list == nullptr) return -1;
  const QModelIndexList rows = list->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void FitListColumns(const Text& name) {
  if (auto* list = Find<qt_ui::ReportList>(name)) list->FitColumns();
}

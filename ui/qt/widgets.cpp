// Services: GroupRadioButton, OutlineFrame, ReportList.
#include "ui/qt/widgets.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace qt_ui {

void GroupRadioButton::nextCheckState() {
  setChecked(true);
  if (parentWidget() == nullptr) return;
  for (GroupRadioButton* other :
       parentWidget()->findChildren<GroupRadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (other != this) other->setChecked(false);
  }
}

void OutlineFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

// Draws a selected row as unselected while the list has no focus, and no focus frame around a
// single cell: the row is the unit of the list.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
    if (option->widget != nullptr && !option->widget->hasFocus()) {
      option->state &= ~QStyle::State_Selected;
    }
  }
};

}  // namespace

ReportList::ReportList(const QStringList& columns, const std::vector<int>& widths, QWidget* parent)
    : QTableWidget(0, static_cast<int>(columns.size()), parent) {
  setHorizontalHeaderLabels(columns);
  for (int column = 0; column < columnCount() && column < static_cast<int>(widths.size());
       ++column) {
    setColumnWidth(column, widths[static_cast<size_t>(column)]);
  }
  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setSortIndicatorShown(false);
  header->setStretchLastSection(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setSortingEnabled(false);
  setShowGrid(true);
  setWordWrap(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list instead of walking its cells.
  setTabKeyNavigation(false);
  setItemDelegate(new RowDelegate(this));
  FitRowHeight();
  connect(this, &QTableWidget::cellDoubleClicked, this, [this] {
    if (onRowActivated) onRowActivated();
  });
}

void ReportList::FitColumns() {
  for (int column = 1; column + 1 < columnCount(); ++column) resizeColumnToContents(column);
  horizontalHeader()->setStretchLastSection(true);
}

int ReportList::AppendRow() {
  const int row = rowCount();
  insertRow(row);
  for (int column = 0; column < columnCount(); ++column) {
    auto* item = new QTableWidgetItem();
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (column == 0) {
      flags |= Qt::ItemIsUserCheckable;
      item->setCheckState(Qt::Unchecked);
    }
    item->setFlags(flags);
    setItem(row, column, item);
  }
  return row;
}

void ReportList::keyPressEvent(QKeyEvent* event) {
  QTableWidgetItem* box = currentRow() < 0 ? nullptr : item(currentRow(), 0);
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && box != nullptr) {
    box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && box != nullptr) {
    selectRow(currentRow());
    if (onRowActivated) onRowActivated();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void ReportList::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  viewport()->update();
}

void ReportList::focusOutEvent(QFocusEvent* event) {
  QTableWidget::focusOutEvent(event);
  viewport()->update();
}

void ReportList::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitRowHeight();
}

// Rows as tall as a line of text or a check box, whichever is taller, like a report list view.
void ReportList::FitRowHeight() {
  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
  const int height = std::max(fontMetrics().height(), indicator) + 4;
  verticalHeader()->setMinimumSectionSize(height);
  verticalHeader()->setDefaultSectionSize(height);
}

}  // namespace qt_ui

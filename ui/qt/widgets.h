// The few widgets whose behaviour Qt's stock ones do not have.
#pragma once

#include <QFrame>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <vector>

namespace qt_ui {

// A radio that checks itself on a click and unchecks the other radios of its parent. Qt's own
// auto-exclusive radios take only the checked one into the Tab chain; here every radio that is a
// tab stop stays in it.
class GroupRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override;
};

// A 1-pixel black outline around an unfilled rectangle.
class OutlineFrame : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The report list: a check box in front of every row, whole-row single selection, grid lines, a
// header that does not react to clicks, no sorting, no editing in place; the selection shows only
// while the list has the focus. Space toggles the check box of the current row, whichever cell of
// it is current.
class ReportList : public QTableWidget {
 public:
  ReportList(const QStringList& columns, const std::vector<int>& widths, QWidget* parent);
  int AppendRow();
  // Every column as wide as its texts, but the last, which takes the room left.
  void FitColumns();
  // Called when a row is double-clicked, or Enter is pressed on the current one.
  std::function<void()> onRowActivated;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitRowHeight();
};

}  // namespace qt_ui

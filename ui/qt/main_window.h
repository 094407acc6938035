// The main window: owns the widgets of the layout table and the click handlers bound to them.
#pragma once

#include <QEventLoop>
#include <QWidget>
#include <map>

#include "ui/window_system.h"

namespace qt_ui {

class MainWindow : public QWidget {
 public:
  explicit MainWindow(const WindowLayout& layout);

  // The named control's widget, or null.
  QWidget* Control(const Text& name) const;
  void SetClickHandler(const Text& name, EventHandler handler);
  void SetRowActivatedHandler(const Text& name, EventHandler handler);
  // Runs the event loop until the window is closed; returns at once when it is not shown.
  void RunUntilClosed();
  // While held, the window takes no input, and a close is only remembered.
  void SetHeld(bool held);
  bool CloseRequested() const { return closeRequested_; }
  // While busy, the window takes input, and a close is only remembered.
  void SetBusy(bool busy);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitControlFont(const WindowLayout& layout);
  void LinkTabOrder(const WindowLayout& layout);

  WindowLayout layout_;
  std::map<Text, QWidget*> controls_;
  std::map<Text, EventHandler> handlers_;
  std::map<Text, EventHandler> rowHandlers_;
  QEventLoop* loop_ = nullptr;
  bool held_ = false;
  bool busy_ = false;
  bool closeRequested_ = false;
};

}  // namespace qt_ui

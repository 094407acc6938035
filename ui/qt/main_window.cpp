// Services: the main window built from the layout table (MainWindow), growing it as the controls'
// anchors say, Esc and close handling, the control font, the Tab chain and the program's icon.
#include "ui/qt/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "ui/qt/control_widgets.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widgets.h"
#include "ui/window_system.h"

namespace qt_ui {

namespace {

// The smallest control font tried before giving up on fitting every caption.
constexpr int kSmallestPixelSize = 8;

}  // namespace

MainWindow::MainWindow(const WindowLayout& layout)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      layout_(layout) {
  setWindowTitle(ToQString(layout.title));
  // The drawn size is the smallest; the window grows from it.
  setMinimumSize(layout.clientWidth, layout.clientHeight);
  resize(layout.clientWidth, layout.clientHeight);
  for (const ControlLayout& c : layout.controls) {
    auto parent = controls_.find(c.parent);
    QWidget* widget =
        CreateControl(c, parent == controls_.end() ? static_cast<QWidget*>(this) : parent->second);
    controls_[c.name] = widget;
    if (auto* list = dynamic_cast<ReportList*>(widget)) {
      const Text name = c.name;
      list->onRowActivated = [this, name] {
        auto handler = rowHandlers_.find(name);
        if (handler != rowHandlers_.end() && handler->second != nullptr) handler->second();
      };
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      const Text name = c.name;
      // Qt has already changed the check state when clicked() arrives.
      connect(button, &QAbstractButton::clicked, this, [this, name] {
        auto handler = handlers_.find(name);
        if (handler != handlers_.end() && handler->second != nullptr) handler->second();
      });
    }
  }
  FitControlFont(layout);
  LinkTabOrder(layout);

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  move(screen.x() + (screen.width() - layout.outerWidth) / 2,
       screen.y() + (screen.height() - layout.outerHeight) / 2);
}

QWidget* MainWindow::Control(const Text& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

void MainWindow::SetClickHandler(const Text& name, EventHandler handler) {
  if (Control(name) != nullptr) handlers_[name] = handler;
}

void MainWindow::SetRowActivatedHandler(const Text& name, EventHandler handler) {
  if (Control(name) != nullptr) rowHandlers_[name] = handler;
}

// The controls of the window itself follow the edges they are anchored to; a frame's keep their
// place in it.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int dx = width() - layout_.clientWidth;
  const int dy = height() - layout_.clientHeight;
  for (const ControlLayout& c : layout_.controls) {
    QWidget* widget = Control(c.name);
    if (widget == nullptr || !c.parent.empty()) continue;
    const ControlRect rect = PlacedControl(c, dx, dy);
    widget->setGeometry(rect.left, rect.top, rect.width,
                        c.kind == ControlKind::DropDownList ? widget->height() : rect.height);
  }
}

void MainWindow::RunUntilClosed() {
  if (!isVisible()) return;
  QEventLoop loop;
  loop_ = &loop;
  loop.exec();
  loop_ = nullptr;
}

// Reached only when the focused control did not take Esc for itself.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (held_ || busy_) {
    // Work runs beside the window: it is asked to stop, and the window closes after it.
    closeRequested_ = true;
    event->ignore();
    return;
  }
  event->accept();
  if (loop_ != nullptr) loop_->quit();
}

void MainWindow::SetHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  if (held) {
    closeRequested_ = false;
    QApplication::instance()->installEventFilter(this);
  } else {
    QApplication::instance()->removeEventFilter(this);
  }
}

void MainWindow::SetBusy(bool busy) {
  busy_ = busy;
  if (busy && !held_) closeRequested_ = false;
}

// While held, the user's input to this window goes nowhere; painting and moving go on.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut: {
      auto* widget = qobject_cast<QWidget*>(watched);
      return widget != nullptr && widget->window() == this;
    }
    default:
      return false;
  }
}

// The desktop's UI font, made smaller only as far as needed for every caption to fit.
void MainWindow::FitControlFont(const WindowLayout& layout) {
  QFont font = QApplication::font();
  for (;;) {
    setFont(font);
    bool fits = true;
    for (const ControlLayout& c : layout.controls) {
      if (c.kind != ControlKind::Label && !CaptionFits(c, Control(c.name))) fits = false;
    }
    const int pixelSize = QFontInfo(font).pixelSize();
    if (fits || pixelSize <= kSmallestPixelSize) break;
    font.setPixelSize(pixelSize - 1);
  }
  for (const ControlLayout& c : layout.controls) {
    if (c.kind == ControlKind::DropDownList) FitDropDownHeight(c, Control(c.name));
  }
}

// Tab walks the tab stops in table order; the other controls take the focus by mouse only.
void MainWindow::LinkTabOrder(const WindowLayout& layout) {
  QWidget* previous = nullptr;
  for (const ControlLayout& c : layout.controls) {
    if (!c.tabStop) continue;
    QWidget* widget = Control(c.name);
    if (previous != nullptr) setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace qt_ui

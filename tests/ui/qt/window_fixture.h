// A fresh main window from the program's layout table for every test, shown on the offscreen
// platform, with its controls looked up by objectName as a user-facing tool would.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include "app/main_window_layout.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"
#include "ui/window_system.h"

class QtWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateMainWindow(MainWindowLayout());
    ShowMainWindow();
    ProcessEvents();
  }
  void TearDown() override { DestroyMainWindow(); }

  static QWidget* Window() { return qt_ui::TheMainWindow(); }

  template <typename Widget = QWidget>
  static Widget* Control(const Text& name) {
    QWidget* window = Window();
    return window == nullptr ? nullptr : window->findChild<Widget*>(qt_ui::ToQString(name));
  }

  // The control that has the keyboard focus inside the window, by name; empty for none.
  static Text FocusedName() {
    QWidget* focused = Window()->focusWidget();
    return focused == nullptr ? Text() : qt_ui::FromQString(focused->objectName());
  }
};

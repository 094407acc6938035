// What the Qt backend's files and its tests share: the one main window of the run.
#pragma once

#include <QWidget>

#include "core/text.h"

namespace qt_ui {

class MainWindow;

// The main window, or null when none exists.
MainWindow* TheMainWindow();
// The named control of the main window, or null.
QWidget* FindControl(const Text& name);

}  // namespace qt_ui

// Qt 6 window system for Linux.
// Services: StartWindowSystem, StopWindowSystem, CreateMainWindow, BindClick, BindRowActivated,
// ShowMainWindow, RunMessageLoop, DestroyMainWindow, ProcessEvents (the dialogs are in
// dialogs.cpp and choices_dialog.cpp, the control and list access in controls.cpp).
#include "ui/window_system.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QThread>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/qt/main_window.h"
#include "ui/qt/qt_window_system.h"

// The icon's PNG files by name ("16.png"), compiled in from packaging/linux/icons.
std::string ProgramIconFile(const std::string& relativePath);

namespace {

// QApplication keeps references to these for its whole life.
int argumentCount = 1;
char programName[] = "tamberlode";
char* arguments[] = {programName, nullptr};

QApplication* application = nullptr;
std::unique_ptr<qt_ui::MainWindow> mainWindow;

// The program's icon, the same picture at every size as the desktop's menu shows it.
QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string png = ProgramIconFile(std::to_string(size) + ".png");
    QPixmap pixmap;
    if (pixmap.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                            static_cast<uint>(png.size()), "PNG")) {
      icon.addPixmap(pixmap);
    }
  }
  return icon;
}

}  // namespace

namespace qt_ui {

MainWindow* TheMainWindow() {
  return mainWindow.get();
}

QWidget* FindControl(const Text& name) {
  return mainWindow ? mainWindow->Control(name) : nullptr;
}

}  // namespace qt_ui

void StartWindowSystem() {
  if (QApplication::instance() != nullptr) return;
  application = new QApplication(argumentCount, arguments);
  // The end of the run is the main window's message loop, not the last closed dialog.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(ProgramIcon());
  // The desktop finds the program's menu entry and icon by the name of its desktop file.
  QGuiApplication::setDesktopFileName(TAMBERLODE_APP_ID);
  // The program speaks Chinese whatever the desktop's language, and so do Qt's own texts (the
  // folder picker's labels and buttons, the standard buttons), as Debian's qt6-translations-l10n
  // has them, and the sizes and dates the picker shows. The application owns the translator.
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  QLocale::setDefault(chinese);
  auto* qtTexts = new QTranslator(application);
  if (qtTexts->load(chinese, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qtTexts);
  }
}

void StopWindowSystem() {
  mainWindow.reset();
  // Deleting the application under a running event loop would pull it from under its caller.
  if (application != nullptr && QThread::currentThread()->loopLevel() == 0) {
    delete application;
    application = nullptr;
  }
}

void CreateMainWindow(const WindowLayout& layout) {
  mainWindow = std::make_unique<qt_ui::MainWindow>(layout);
}

void BindClick(const Text& controlName, EventHandler handler) {
  if (mainWindow) mainWindow->SetClickHandler(controlName, handler);
}

void BindRowActivated(const Text& listName, EventHandler handler) {
  if (mainWindow) mainWindow->SetRowActivatedHandler(listName, handler);
}

void ShowMainWindow() {
  if (!mainWindow) return;
  mainWindow->show();
  mainWindow->raise();
  mainWindow->activateWindow();
}

void RunMessageLoop() {
  if (mainWindow) mainWindow->RunUntilClosed();
}

void DestroyMainWindow() {
  mainWindow.reset();
}

void ProcessEvents() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

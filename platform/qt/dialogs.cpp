// Services: BrowseForFolder, ShowMessage.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window_system.h"
#include "platform/window_system.h"

using qt_ui::ToQString;

Text BrowseForFolder(const Text& title, bool includeFiles) {
  // Qt's own dialog, so that the title can stand inside it above the folder view, where the
  // user reads it, and not only in the caption bar.
  QFileDialog dialog(QApplication::activeWindow(), ToQString(title), QDir::homePath());
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, !includeFiles);
  dialog.setLabelText(QFileDialog::LookIn, ToQString(title));
  if (dialog.exec() != QDialog::Accepted) return Text();
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return Text();
  const QByteArray utf8 = QDir::cleanPath(chosen.first()).toUtf8();
  return platform::PathText(std::filesystem::path(utf8.toStdString()));
}

namespace {

// Win32 message-box button sets (the low four bits of the style) and the codes of their buttons.
using ButtonSet = std::vector<std::pair<QMessageBox::StandardButton, int>>;

ButtonSet ButtonsOf(int style) {
  constexpr int kOk = 0, kCancel = 1, kAbort = 2, kRetry = 3, kIgnore = 4, kYes = 5, kNo = 6;
  switch (style & 0x0F) {
    case 1:
      return {{QMessageBox::Ok, kOk}, {QMessageBox::Cancel, kCancel}};
    case 2:
      return {{QMessageBox::Abort, kAbort},
              {QMessageBox::Retry, kRetry},
              {QMessageBox::Ignore, kIgnore}};
    case 3:
      return {{QMessageBox::Yes, kYes}, {QMessageBox::No, kNo}, {QMessageBox::Cancel, kCancel}};
    case 4:
      return {{QMessageBox::Yes, kYes}, {QMessageBox::No, kNo}};
    case 5:
      return {{QMessageBox::Retry, kRetry}, {QMessageBox::Cancel, kCancel}};
    default:
      return {{QMessageBox::Ok, kOk}};
  }
}

QMessageBox::Icon IconOf(int style) {
  switch (style & 0xF0) {
    case 0x10:
      return QMessageBox::Critical;
    case 0x20:
      return QMessageBox::Question;
    case 0x30:
      return QMessageBox::Warning;
    case 0x40:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int ShowMessage(const Text& text, int buttons, const Text& title, bool ownedByMainWindow) {
  QMessageBox box(ownedByMainWindow ? qt_ui::TheMainWindow() : nullptr);
  box.setWindowTitle(title.empty() ? QStringLiteral("信息：") : ToQString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
  box.setIcon(IconOf(buttons));
  const ButtonSet set = ButtonsOf(buttons);
  QMessageBox::StandardButtons standard;
  for (const auto& [button, code] : set) standard |= button;
  box.setStandardButtons(standard);
  box.exec();
  const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
  for (const auto& [button, code] : set) {
    if (button == pressed) return code;
  }
  return set.front().second;
}

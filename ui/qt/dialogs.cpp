// Services: BrowseForFolder, ShowMessageBox.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>
#include <vector>

#include "platform/native_paths.h"
#include "ui/backend.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"

using qt_ui::ToQString;

Text BrowseForFolder(const Text& title, const Text& startFolder) {
  // Qt's own dialog, so that the title can stand inside it above the folder view, where the
  // user reads it, and not only in the caption bar. Without a start folder, the home folder.
  const Text start = PickerStartFolder(startFolder);
  const QString opening = start.empty()
                              ? QDir::homePath()
                              : QString::fromStdString(platform::NativePath(start).string());
  QFileDialog dialog(QApplication::activeWindow(), ToQString(title), opening);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setLabelText(QFileDialog::LookIn, ToQString(title));
  if (dialog.exec() != QDialog::Accepted) return Text();
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return Text();
  const QByteArray utf8 = QDir::cleanPath(chosen.first()).toUtf8();
  return platform::PathText(std::filesystem::path(utf8.toStdString()));
}

namespace {

struct ButtonAnswer {
  QMessageBox::StandardButton button;
  MessageAnswer answer;
};

std::vector<ButtonAnswer> ButtonsOf(MessageButtons buttons) {
  using A = MessageAnswer;
  switch (buttons) {
    case MessageButtons::Ok:
      return {{QMessageBox::Ok, A::Ok}};
    case MessageButtons::OkCancel:
      return {{QMessageBox::Ok, A::Ok}, {QMessageBox::Cancel, A::Cancel}};
    case MessageButtons::AbortRetryIgnore:
      return {{QMessageBox::Abort, A::Abort},
              {QMessageBox::Retry, A::Retry},
              {QMessageBox::Ignore, A::Ignore}};
    case MessageButtons::YesNoCancel:
      return {
          {QMessageBox::Yes, A::Yes}, {QMessageBox::No, A::No}, {QMessageBox::Cancel, A::Cancel}};
    case MessageButtons::YesNo:
      return {{QMessageBox::Yes, A::Yes}, {QMessageBox::No, A::No}};
    case MessageButtons::RetryCancel:
      return {{QMessageBox::Retry, A::Retry}, {QMessageBox::Cancel, A::Cancel}};
  }
  return {{QMessageBox::Ok, A::Ok}};
}

}  // namespace

MessageAnswer ShowMessageBox(const Text& text, MessageButtons buttons, const Text& title,
                             bool ownedByMainWindow) {
  QMessageBox box(ownedByMainWindow ? qt_ui::TheMainWindow() : nullptr);
  box.setWindowTitle(ToQString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
  box.setIcon(QMessageBox::NoIcon);
  const std::vector<ButtonAnswer> set = ButtonsOf(buttons);
  QMessageBox::StandardButtons standard;
  for (const ButtonAnswer& b : set) standard |= b.button;
  box.setStandardButtons(standard);
  box.exec();
  const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
  for (const ButtonAnswer& b : set) {
    if (b.button == pressed) return b.answer;
  }
  // Closed without a button (Esc, the close box): the box's escape button, else its first.
  return set.size() > 1 && set.back().answer == MessageAnswer::Cancel ? MessageAnswer::Cancel
                                                                      : set.front().answer;
}

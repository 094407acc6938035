// The message box, the folder picker and ProcessEvents.
#include "ui/dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/native_paths.h"
#include "tests/support/server_copy_folder.h"
#include "ui/window_system.h"
#include "window_fixture.h"

namespace {

// Runs the action on the modal dialog once the dialog's own event loop is running.
template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> action) {
  QMetaObject::invokeMethod(
      qApp,
      [action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
      },
      Qt::QueuedConnection);
}

}  // namespace

TEST_F(QtWindowTest, MessageBoxShowsTitleTextButtonsAndOwnerAndReturnsThePressedButton) {
  const struct {
    Text text;
    MessageButtons buttons;
    Text title;
    bool owned;
    QString shownTitle;
    int buttonCount;
    QMessageBox::StandardButton press;
    MessageAnswer result;
  } cases[] = {
      {"创建存档完成，路径：\\home\\a<b>", MessageButtons::Ok, "", false, QStringLiteral("信息："),
       1, QMessageBox::Ok, MessageAnswer::Ok},
      {"请选择", MessageButtons::Ok, "", true, QStringLiteral("信息："), 1, QMessageBox::Ok,
       MessageAnswer::Ok},
      {"继续？", MessageButtons::YesNo, "问题", true, QStringLiteral("问题"), 2, QMessageBox::No,
       MessageAnswer::No},
      {"继续？", MessageButtons::OkCancel, "", false, QStringLiteral("信息："), 2,
       QMessageBox::Cancel, MessageAnswer::Cancel},
      {"重试？", MessageButtons::AbortRetryIgnore, "", false, QStringLiteral("信息："), 3,
       QMessageBox::Retry, MessageAnswer::Retry},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QString title, text;
    int count = 0;
    QWidget* owner = nullptr;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      title = box->windowTitle();
      text = box->text();
      count = static_cast<int>(box->buttons().size());
      owner = box->parentWidget();
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      box->button(c.press)->click();
    });
    EXPECT_EQ(ShowMessage(c.text, c.buttons, c.title, c.owned), c.result);
    EXPECT_EQ(title, c.shownTitle);
    EXPECT_EQ(text, qt_ui::ToQString(c.text));
    EXPECT_EQ(count, c.buttonCount);
    EXPECT_EQ(owner, c.owned ? Window() : nullptr);
  }
}

TEST_F(QtWindowTest, FolderPickerShowsItsTitleStartsAtHomeAndReturnsTheChosenFolderOrNothing) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const QString home = temporary.path() + QStringLiteral("/家");
  TestServerCopyFolder homeFolder(
      platform::PathText(std::filesystem::path(home.toUtf8().toStdString())));
  const QString folder = temporary.path() + QStringLiteral("/饥荒 服务器");
  ASSERT_TRUE(QDir().mkpath(folder));
  const Text title = "请选择饥荒联机版游戏根目录：";
  const Text expected = platform::PathText(std::filesystem::path(folder.toUtf8().toStdString()));
  ASSERT_EQ(expected.front(), '\\');

  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    QString shownTitle, label;
    QString startFolder;
    bool foldersOnly = false;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      startFolder = dialog->directory().absolutePath();
      shownTitle = dialog->windowTitle();
      label = dialog->labelText(QFileDialog::LookIn);
      foldersOnly = dialog->fileMode() == QFileDialog::Directory &&
                    dialog->testOption(QFileDialog::ShowDirsOnly);
      dialog->setDirectory(temporary.path());
      dialog->selectFile(folder);
      if (accept) {
        static_cast<QDialog*>(dialog)->accept();
      } else {
        dialog->reject();
      }
    });
    EXPECT_EQ(BrowseForFolder(title), accept ? expected : Text());
    EXPECT_EQ(startFolder, home);
    EXPECT_EQ(shownTitle, qt_ui::ToQString(title));
    EXPECT_EQ(label, qt_ui::ToQString(title));
    EXPECT_TRUE(foldersOnly);
  }
}

// Qt's own texts in the dialogs speak the program's language: the words below are those of
// Debian's qt6-translations-l10n (qtbase_zh_CN), whatever the desktop's language is.
TEST_F(QtWindowTest, FolderPickerAndMessageBoxButtonsAreInChinese) {
  QStringList picker;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons()) {
      picker << QStringLiteral("%1=%2").arg(buttons->buttonRole(button)).arg(button->text());
    }
    for (const char* name : {"fileNameLabel", "fileTypeLabel"}) {
      auto* label = dialog->findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr) << name;
      picker << label->text();
    }
    for (const char* name : {"backButton", "toParentButton", "newFolderButton"}) {
      auto* button = dialog->findChild<QToolButton*>(name);
      ASSERT_NE(button, nullptr) << name;
      picker << button->toolTip();
    }
    dialog->reject();
  });
  BrowseForFolder("请选择饥荒联机版游戏根目录：");
  EXPECT_EQ(picker, QStringList({QStringLiteral("0=选择(&C)"), QStringLiteral("1=取消"),
                                 QStringLiteral("目录："), QStringLiteral("文件类型："),
                                 QStringLiteral("后退"), QStringLiteral("父目录"),
                                 QStringLiteral("新建文件夹")}));

  const std::pair<MessageButtons, QStringList> boxes[] = {
      {MessageButtons::Ok, {QStringLiteral("确定")}},
      {MessageButtons::YesNoCancel,
       {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("取消")}},
      {MessageButtons::AbortRetryIgnore,
       {QStringLiteral("中止"), QStringLiteral("重试"), QStringLiteral("忽略")}},
  };
  for (const auto& [buttons, expected] : boxes) {
    QStringList shown;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      for (QMessageBox::StandardButton standard :
           {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Abort,
            QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Cancel}) {
        if (QAbstractButton* button = box->button(standard)) shown << button->text();
      }
      box->buttons().front()->click();
    });
    ShowMessage("继续？", buttons);
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(QtWindowTest, ProcessEventsHandlesWhatIsWaitingAndReturns) {
  int handled = 0;
  for (int i = 0; i < 3; ++i) {
    QMetaObject::invokeMethod(
        qApp, [&handled] { ++handled; }, Qt::QueuedConnection);
  }
  ProcessEvents();
  EXPECT_EQ(handled, 3);
  ProcessEvents();
  EXPECT_EQ(handled, 3);
}

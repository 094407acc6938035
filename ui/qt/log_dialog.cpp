// The log dialog over Qt: a tab bar of the pages over one set of controls that shows the page
// chosen; the file manager through QDesktopServices.
// Services: ShowLogDialog, OpenFolderInFileManager.
#include "ui/log_dialog.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/user_paths.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"

using qt_ui::ToQString;

namespace {

constexpr int kDetailLines = 3;
constexpr int kFindingLines = 5;

QLabel* PlainLabel(QDialog* dialog, const char* name) {
  auto* label = new QLabel(dialog);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

void ShowLogDialog(const LogDialog& description) {
  LogModel model(description);
  QDialog dialog(qt_ui::TheMainWindow());
  dialog.setWindowTitle(ToQString(description.title));
  auto* outer = new QVBoxLayout(&dialog);
  auto* tabs = new QTabBar(&dialog);
  tabs->setObjectName("pages");
  for (const LogPage& page : description.pages) tabs->addTab(ToQString(page.name));
  outer->addWidget(tabs);
  QLabel* verdict = PlainLabel(&dialog, "verdict");
  outer->addWidget(verdict);
  auto* findings = new QListWidget(&dialog);
  findings->setObjectName("findings");
  // A few rows; the log takes the room.
  findings->setFixedHeight(findings->fontMetrics().lineSpacing() * kFindingLines +
                           2 * findings->frameWidth() + 4);
  outer->addWidget(findings);
  QLabel* detail = PlainLabel(&dialog, "detail");
  detail->setMinimumHeight(detail->fontMetrics().lineSpacing() * kDetailLines);
  detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
  outer->addWidget(detail);
  QLabel* note = PlainLabel(&dialog, "logNote");
  outer->addWidget(note);
  auto* log = new QPlainTextEdit(&dialog);
  log->setObjectName("log");
  log->setReadOnly(true);
  log->setLineWrapMode(QPlainTextEdit::NoWrap);
  log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  outer->addWidget(log, 1);

  auto* buttons = new QHBoxLayout();
  auto* folder = new QPushButton(ToQString(kOpenLogFolderCaption), &dialog);
  folder->setObjectName("openFolder");
  auto* close = new QPushButton(ToQString(kCloseLogCaption), &dialog);
  close->setObjectName("close");
  // Enter activates a finding; no button takes it from the list.
  folder->setAutoDefault(false);
  close->setAutoDefault(false);
  buttons->addWidget(folder);
  buttons->addStretch(1);
  buttons->addWidget(close);
  outer->addLayout(buttons);

  const auto showPage = [&] {
    const LogPage& page = model.Shown();
    verdict->setText(ToQString(page.verdict));
    findings->clear();
    for (const LogFindingRow& row : page.findings) {
      auto* item = new QListWidgetItem(ToQString(row.text), findings);
      item->setToolTip(ToQString(row.detail));
    }
    findings->setEnabled(!page.findings.empty());
    findings->setCurrentRow(model.Selected());
    detail->setText(ToQString(model.Detail()));
    note->setText(ToQString(page.logNote));
    note->setVisible(!page.logNote.empty());
    log->setPlainText(ToQString(JoinedLogLines(page.logLines, "\n")));
    // The end of the run is where a failure shows.
    log->moveCursor(QTextCursor::End);
    folder->setEnabled(!page.folder.empty());
  };
  showPage();
  QObject::connect(tabs, &QTabBar::currentChanged, &dialog, [&](int page) {
    model.ShowPage(page);
    showPage();
  });
  QObject::connect(findings, &QListWidget::currentRowChanged, &dialog, [&](int row) {
    model.Select(row);
    detail->setText(ToQString(model.Detail()));
  });
  QObject::connect(findings, &QListWidget::itemActivated, &dialog, [&](QListWidgetItem* item) {
    const int line = model.Activate(findings->row(item));
    detail->setText(ToQString(model.Detail()));
    if (line < 0) return;
    // Selected from its end back to its start, so the view shows the line from its start.
    const QTextBlock block = log->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + block.length() - 1);
    cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
    log->setTextCursor(cursor);
    log->centerCursor();
    log->horizontalScrollBar()->setValue(0);
  });
  QObject::connect(folder, &QPushButton::clicked, &dialog,
                   [&] { OpenFolderInFileManager(model.Shown().folder); });
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);

  dialog.resize(720, 600);
  // The findings start with the focus, as a user comes for them; a page without any, the tabs.
  if (findings->count() > 0) {
    findings->setFocus();
  } else {
    tabs->setFocus();
  }
  dialog.exec();
}

bool OpenFolderInFileManager(const Text& folder) {
  // The desktop's own opener (xdg-open or the portal), given a URL: no shell sees the path.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(platform::UserPath(folder))));
}

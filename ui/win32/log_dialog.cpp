// The log dialog over Win32: a modal dialog box with a tab control of the pages over one set of
// controls that shows the page chosen (the verdict, a list box of the findings, the selected
// one's detail, the line over the log and a read-only edit box of the log), the button that opens
// the log's folder and 关闭; the file manager through the shell.
// Services: ShowLogDialog, OpenFolderInFileManager.
#include <windows.h>
// windows.h first.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "core/text.h"
#include "platform/win32/wide.h"
#include "ui/log_dialog.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/modal_dialog.h"
#include "ui/win32/win32ui.h"

// Named apart from the backend's other dialogs, which share a unity build with it.
namespace log_dialog {

using win32ui::ModalDialog;

constexpr int kMargin = ModalDialog::kMargin;
constexpr int kWidth = 720;
constexpr int kTabsHeight = 24;
constexpr int kVerdictHeight = 36;
constexpr int kFindingsHeight = 80;
constexpr int kDetailHeight = 84;
constexpr int kNoteHeight = 18;
constexpr int kLogHeight = 300;
constexpr int kFolderWidth = 120;

class LogBox final : public ModalDialog {
 public:
  explicit LogBox(const LogDialog& description) : description_(description), model_(description) {}

 private:
  void Build() override;
  bool Command(int id, int code) override;
  bool Notify(int id, int code) override;
  void ShowPage();
  void ShowDetail();
  void Activate();
  HWND Item(int id) const { return GetDlgItem(Box(), id); }

  const LogDialog& description_;
  LogModel model_;
};

void SetText(HWND control, const Text& text) {
  SetWindowTextW(control, platform::Wide(ReplaceSubtext(text, "\n", "\r\n")).c_str());
}

void LogBox::ShowPage() {
  const LogPage& page = model_.Shown();
  SetText(Item(win32ui::kLogVerdictId), page.verdict);
  HWND findings = Item(win32ui::kLogFindingsId);
  SendMessageW(findings, LB_RESETCONTENT, 0, 0);
  for (const LogFindingRow& row : page.findings) {
    SendMessageW(findings, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(platform::Wide(row.text).c_str()));
  }
  EnableWindow(findings, page.findings.empty() ? FALSE : TRUE);
  SendMessageW(findings, LB_SETCURSEL, static_cast<WPARAM>(model_.Selected()), 0);
  ShowDetail();
  SetText(Item(win32ui::kLogNoteId), page.logNote);
  HWND log = Item(win32ui::kLogTextId);
  SetWindowTextW(log, platform::Wide(JoinedLogLines(page.logLines, "\r\n")).c_str());
  // The end of the run is where a failure shows.
  const LRESULT length = SendMessageW(log, WM_GETTEXTLENGTH, 0, 0);
  SendMessageW(log, EM_SETSEL, length, length);
  SendMessageW(log, EM_SCROLLCARET, 0, 0);
  EnableWindow(Item(win32ui::kLogFolderId), page.folder.empty() ? FALSE : TRUE);
}

void LogBox::ShowDetail() {
  SetText(Item(win32ui::kLogDetailId), model_.Detail());
}

void LogBox::Activate() {
  const int finding =
      static_cast<int>(SendMessageW(Item(win32ui::kLogFindingsId), LB_GETCURSEL, 0, 0));
  const int line = model_.Activate(finding);
  ShowDetail();
  if (line < 0) return;
  HWND log = Item(win32ui::kLogTextId);
  const LRESULT start = SendMessageW(log, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  const LRESULT length = SendMessageW(log, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  // Selected from its end back to its start, so the view shows the line from its start.
  SendMessageW(log, EM_SETSEL, static_cast<WPARAM>(start + length), start);
  // The line a few lines below the top, so what led to it shows above it.
  const LRESULT top = SendMessageW(log, EM_GETFIRSTVISIBLELINE, 0, 0);
  SendMessageW(log, EM_LINESCROLL, 0, std::max(0, line - 5) - static_cast<int>(top));
}

void LogBox::Build() {
  const int verdictTop = kMargin + kTabsHeight + kMargin;
  const int findingsTop = verdictTop + kVerdictHeight + 4;
  const int detailTop = findingsTop + kFindingsHeight + 4;
  const int noteTop = detailTop + kDetailHeight + 4;
  const int logTop = noteTop + kNoteHeight + 2;
  const int height = logTop + kLogHeight + kMargin + ModalDialog::kButtonHeight + kMargin;
  SetClientSize(kWidth, height);
  const int right = kWidth - kMargin;
  HWND tabs = Child(Box(), WC_TABCONTROLW, Text(), WS_TABSTOP, win32ui::kLogPagesId,
                    {kMargin, kMargin, right, kMargin + kTabsHeight});
  for (size_t page = 0; page < description_.pages.size(); ++page) {
    std::wstring name = platform::Wide(description_.pages[page].name);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = name.data();
    SendMessageW(tabs, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
  }
  Child(Box(), WC_STATICW, Text(), SS_LEFT | SS_NOPREFIX, win32ui::kLogVerdictId,
        {kMargin, verdictTop, right, verdictTop + kVerdictHeight}, true);
  Child(Box(), WC_LISTBOXW, Text(),
        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
        win32ui::kLogFindingsId, {kMargin, findingsTop, right, findingsTop + kFindingsHeight},
        false, WS_EX_CLIENTEDGE);
  Child(Box(), WC_STATICW, Text(), SS_LEFT | SS_NOPREFIX, win32ui::kLogDetailId,
        {kMargin, detailTop, right, detailTop + kDetailHeight});
  Child(Box(), WC_STATICW, Text(), SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, win32ui::kLogNoteId,
        {kMargin, noteTop, right, noteTop + kNoteHeight});
  HWND log = Child(Box(), WC_EDITW, Text(),
                   ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL |
                       WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                   win32ui::kLogTextId, {kMargin, logTop, right, logTop + kLogHeight}, false,
                   WS_EX_CLIENTEDGE);
  // A multi-line box holds 32 KB unless told otherwise; the shown part of a log is larger.
  SendMessageW(log, EM_SETLIMITTEXT, 0, 0);
  MakeButtonRow(
      {{kOpenLogFolderCaption, win32ui::kLogFolderId, true}, {kCloseLogCaption, IDCANCEL, false}});
  ShowPage();
  // The findings start with the focus, as a user comes for them; a page without any, the tabs.
  SetFocus(model_.Shown().findings.empty() ? tabs : Item(win32ui::kLogFindingsId));
}

bool LogBox::Command(int id, int code) {
  if (id == win32ui::kLogFindingsId) {
    if (code == LBN_SELCHANGE) {
      model_.Select(
          static_cast<int>(SendMessageW(Item(win32ui::kLogFindingsId), LB_GETCURSEL, 0, 0)));
      ShowDetail();
    } else if (code == LBN_DBLCLK) {
      Activate();
    }
    return true;
  }
  if (id == win32ui::kLogFolderId && code == BN_CLICKED) {
    OpenFolderInFileManager(model_.Shown().folder);
    return true;
  }
  if (id == IDOK) {
    // Enter on a finding shows its line; elsewhere it does nothing (the dialog has no 确定).
    if (GetFocus() == Item(win32ui::kLogFindingsId)) Activate();
    return true;
  }
  return false;
}

bool LogBox::Notify(int id, int code) {
  if (id != win32ui::kLogPagesId || code != static_cast<int>(TCN_SELCHANGE)) return false;
  model_.ShowPage(static_cast<int>(SendMessageW(Item(win32ui::kLogPagesId), TCM_GETCURSEL, 0, 0)));
  ShowPage();
  return true;
}

}  // namespace log_dialog

void ShowLogDialog(const LogDialog& description) {
  log_dialog::LogBox box(description);
  box.Run(description.title);
}

bool OpenFolderInFileManager(const Text& folder) {
  // The shell opens the folder itself; no command line is made of the path.
  const HINSTANCE opened =
      ShellExecuteW(win32ui::MainWindow(), L"open", platform::Wide(folder).c_str(), nullptr,
                    nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(opened) > 32;
}

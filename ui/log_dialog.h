// The dialog of the dedicated server's logs, a page for each shard, and the rules every backend
// shows it by.
#pragma once

#include <vector>

#include "core/text.h"

// A dialog owned by the main window with a tab for each page: the verdict on top, the findings as
// a list, under it what the selected finding means, then the log's lines in a read-only view, and
// at the bottom a button that opens the log's folder and 关闭 (Esc closes it too). A double-click
// (or Enter) on a finding shows its line in the log view.
struct LogFindingRow {
  Text text;         // the row
  Text detail;       // shown under the list while the row is selected
  int logLine = -1;  // the line of the page's log it shows at, from 0; -1: not among those shown
};
struct LogPage {
  Text name;
  Text verdict;
  std::vector<LogFindingRow> findings;
  Text logNote;  // one line over the log (what it leaves out); none when empty
  std::vector<Text> logLines;
  Text folder;  // what the folder button opens; empty: the button is disabled
};
struct LogDialog {
  Text title;
  std::vector<LogPage> pages;
};
inline const Text kOpenLogFolderCaption = "打开日志文件夹";
inline const Text kCloseLogCaption = "关闭";

// Shows the dialog until the user closes it.
void ShowLogDialog(const LogDialog& dialog);
// Opens the folder in the system's file manager, as a double-click on it would; false when the
// system would not.
bool OpenFolderInFileManager(const Text& folder);

// The lines as one text, each ended by the line end the text control takes.
Text JoinedLogLines(const std::vector<Text>& lines, const Text& lineEnd);

// What an open log dialog holds, kept by the rules every backend follows: a backend tells it what
// the user did and shows what it holds. The dialog must outlive it.
class LogModel {
 public:
  explicit LogModel(const LogDialog& dialog);
  // The page shown: the first at the start, with its first finding selected.
  const LogPage& Shown() const;
  // The user chose a page: its first finding is selected.
  void ShowPage(int page);
  // The user selected a finding of the page shown; -1 selects none.
  void Select(int finding);
  int Selected() const { return selected_; }
  // What stands under the findings: the selected one's detail; empty while none is selected.
  Text Detail() const;
  // A double-click or Enter on the finding: it is selected, and the log view shows and selects
  // the line returned, -1 when the view shows none of its lines.
  int Activate(int finding);

 private:
  const LogDialog& dialog_;
  int page_ = 0;
  int selected_ = -1;
};

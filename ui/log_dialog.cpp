// The log dialog's behaviour that every backend shares.
// Services: JoinedLogLines, LogModel.
#include "ui/log_dialog.h"

Text JoinedLogLines(const std::vector<Text>& lines, const Text& lineEnd) {
  size_t size = 0;
  for (const Text& line : lines) size += line.size() + lineEnd.size();
  Text text;
  text.reserve(size);
  for (const Text& line : lines) {
    text += line;
    text += lineEnd;
  }
  return text;
}

LogModel::LogModel(const LogDialog& dialog) : dialog_(dialog) {
  Select(0);
}

const LogPage& LogModel::Shown() const {
  static const LogPage none;
  return page_ < static_cast<int>(dialog_.pages.size()) ? dialog_.pages[static_cast<size_t>(page_)]
                                                        : none;
}

void LogModel::ShowPage(int page) {
  if (page < 0 || page >= static_cast<int>(dialog_.pages.size())) return;
  page_ = page;
  Select(0);
}

void LogModel::Select(int finding) {
  selected_ = finding >= 0 && finding < static_cast<int>(Shown().findings.size()) ? finding : -1;
}

Text LogModel::Detail() const {
  return selected_ < 0 ? Text() : Shown().findings[static_cast<size_t>(selected_)].detail;
}

int LogModel::Activate(int finding) {
  Select(finding);
  if (selected_ < 0) return -1;
  const int line = Shown().findings[static_cast<size_t>(selected_)].logLine;
  return line < static_cast<int>(Shown().logLines.size()) ? line : -1;
}

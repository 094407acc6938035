#include "app/server_log_dialog.h"

#include "app/main_window_layout.h"
#include "app/mod_marks.h"
#include "app/window_jobs.h"
#include "core/paths.h"
#include "platform/user_paths.h"
#include "server/log_finding_text.h"
#include "ui/busy.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace {

Text FindingDetail(const LogFinding& finding, const LogPlace& place) {
  Text detail = LogFindingText(finding, place);
  for (const Text& line : finding.lines) detail += "\n" + line;
  return detail;
}

LogPage PageOf(const ShardLogRead& log) {
  LogPage page;
  page.name = ShardShownName(log.shard.shard);
  page.verdict = LogVerdictText(log.run, log.place);
  for (const LogFinding& finding : log.run.findings) {
    const std::int64_t shown = finding.line - log.excerpt.firstLine;
    const bool inView = finding.line > 0 && shown >= 0 &&
                        shown < static_cast<std::int64_t>(log.excerpt.lines.size());
    // A finding the log shows at no line (0) says none.
    const Text where = finding.line > 0
                           ? "第 " + IntToText(static_cast<std::int32_t>(finding.line)) + " 行："
                           : "";
    page.findings.push_back({where + LogFindingText(finding, log.place),
                             FindingDetail(finding, log.place),
                             inView ? static_cast<int>(shown) : -1});
  }
  if (log.run.verdict == LogVerdict::NoLog) return page;
  const Text file = platform::UserPath(log.path);
  page.logNote = log.excerpt.cut
                     ? "只显示这次运行的最后 " +
                           IntToText(static_cast<std::int32_t>(log.excerpt.lines.size())) +
                           " 行，完整的日志在 " + file
                     : "这次运行的日志，文件在 " + file;
  page.logLines = log.excerpt.lines;
  page.folder = ParentFolder(log.path);
  return page;
}

// The logs read beside the window; none when the window was closed meanwhile.
std::optional<std::vector<ShardLogRead>> ReadLogs(const ProgramState& state, bool excerpts) {
  const LogSources sources = LogSourcesOf(state);
  std::vector<ShardLogRead> logs;
  const auto read = [&] { logs = ReadShardLogs(sources, excerpts); };
  if (excerpts) {
    if (!ReadBesideWindow("服务器日志", kLogButton, [&](const StopAsked&) { read(); })) {
      return std::nullopt;
    }
  } else if (RunWhileAnswering(Text(), [&](ProgressSink&) { read(); }) ==
             WorkEnd::MainWindowClosed) {
    return std::nullopt;
  }
  return logs;
}

void Mark(ProgramState& state, const std::vector<ShardLogRead>& logs) {
  state.modMarks = ModMarksOf(logs);
  ShowModMarks(state);
  FitListColumns(kModList);
}

}  // namespace

LogDialog LogDialogOf(const std::vector<ShardLogRead>& logs) {
  LogDialog dialog;
  dialog.title = "服务器日志";
  for (const ShardLogRead& log : logs) dialog.pages.push_back(PageOf(log));
  return dialog;
}

void ReadLastRun(ProgramState& state) {
  if (const std::optional<std::vector<ShardLogRead>> logs = ReadLogs(state, false)) {
    Mark(state, *logs);
  }
}

void OnServerLogButton(ProgramState& state) {
  const std::optional<std::vector<ShardLogRead>> logs = ReadLogs(state, true);
  if (!logs) return;
  if (logs->empty()) {
    ShowMessage("找不到服务器存放集群的文件夹，没有日志可看。", MessageButtons::Ok, Text(), true);
    return;
  }
  Mark(state, *logs);
  ShowLogDialog(LogDialogOf(*logs));
}

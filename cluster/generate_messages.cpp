#include "cluster/generate_messages.h"

#include "platform/user_paths.h"

namespace {

const Text kCompletion = "创建存档完成，路径：";

// Every path in a message is in the form the user reads and types.
Text Shown(const Text& path) {
  return platform::UserPath(path);
}

Text FailureReport(const std::vector<Text>& failedItems) {
  Text report = "生成存档失败，以下项目未完成：";
  for (const Text& item : failedItems) report += "\r\n" + Shown(item);
  return report;
}

}  // namespace

std::vector<Text> GenerateMessages(const GenerateReport& report) {
  // The user's folder that holds the server's clusters: the documents folder on Windows.
  const Text place = platform::ServerClustersPlace();
  switch (report.outcome) {
    case GenerateOutcome::CopiedToDocuments:
      return {kCompletion + Shown(report.documentsCluster)};
    case GenerateOutcome::KeptLocal:
      return {kCompletion + Shown(report.localCluster)};
    case GenerateOutcome::NoDocumentsFolder:
      return {"找不到" + place + "，存档只生成在：" + Shown(report.localCluster)};
    case GenerateOutcome::DocumentsCopyFailed:
      return {"复制存档到" + place + "失败：" + Shown(report.documentsCluster)};
    case GenerateOutcome::Busy:
      return {"另一次生成正在进行，这次没有做任何改动：" + Shown(report.localCluster)};
    case GenerateOutcome::Failed:
      break;
  }
  return {FailureReport(report.failedItems)};
}

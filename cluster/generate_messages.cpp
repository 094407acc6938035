#include "cluster/generate_messages.h"

namespace {

const Text kCompletion = "创建存档完成，路径：";

Text FailureReport(const std::vector<Text>& failedItems) {
  Text report = "生成存档失败，以下项目未完成：";
  for (const Text& item : failedItems) report += "\r\n" + item;
  return report;
}

}  // namespace

std::vector<Text> GenerateMessages(const GenerateReport& report) {
  switch (report.outcome) {
    case GenerateOutcome::CopiedToDocuments:
      return {kCompletion + report.documentsCluster};
    case GenerateOutcome::KeptLocal:
      return {kCompletion + report.localCluster};
    case GenerateOutcome::NoDocumentsFolder:
      return {"找不到文档文件夹，存档只生成在：" + report.localCluster};
    case GenerateOutcome::DocumentsCopyFailed:
      return {"复制存档到文档文件夹失败：" + report.documentsCluster};
    case GenerateOutcome::Busy:
      return {"另一次生成正在进行，这次没有做任何改动：" + report.localCluster};
    case GenerateOutcome::Failed:
      break;
  }
  return {FailureReport(report.failedItems)};
}

#include "cluster/generate_messages.h"

#include <string>

#include "platform/game_folders.h"
#include "platform/user_paths.h"

namespace {

const Text kCompletion = "创建存档完成，路径：";

// Every path in a message is in the form the user reads and types.
Text Shown(const Text& path) {
  return platform::UserPath(path);
}

// The items under the reason each failed for, the reasons in a fixed order, the items of one in
// the order they failed.
Text ByReason(const std::vector<FileFailure>& items) {
  Text lines;
  for (int reason = 0; reason <= static_cast<int>(FileFault::Other); ++reason) {
    Text group;
    for (const FileFailure& item : items) {
      const FileFault fault = item.fault == FileFault::None ? FileFault::Other : item.fault;
      if (static_cast<int>(fault) == reason) group += "\r\n" + Shown(item.path);
    }
    if (!group.empty()) lines += "\r\n" + FaultText(static_cast<FileFault>(reason)) + "：" + group;
  }
  return lines;
}

// What could not be put back, when anything: the user must know that it is now mixed.
Text NotRestored(const std::vector<FileFailure>& items) {
  if (items.empty()) return Text();
  return "\r\n以下文件没能恢复原样，它们所在的模组或存档现在新旧文件混杂；"
         "请排除上述问题后重新生成一次：" +
         ByReason(items);
}

Text FailureReport(const GenerateReport& report) {
  return "生成存档失败，以下项目未完成：" + ByReason(report.failedItems) +
         NotRestored(report.notRestored);
}

}  // namespace

Text UnreadableFileMessage(const UnreadableFile& file) {
  const Text cause = UnreadableCauseText(file);
  return "无法读取存档中的文件：" + Shown(file.path) + "\r\n" + cause +
         "。\r\n请修复它；或者删除它，下次生成时会写入新的文件。\r\n";
}

std::vector<Text> GenerateMessages(const GenerateReport& report) {
  // The user's folder that holds the server's clusters: the documents folder on Windows.
  const Text place = platform::ServerClustersPlace();
  switch (report.outcome) {
    case GenerateOutcome::ServerCopyWritten:
      return {kCompletion + Shown(report.serverCluster)};
    case GenerateOutcome::KeptLocal:
      return {kCompletion + Shown(report.localCluster)};
    case GenerateOutcome::NoServerFolder:
      return {"找不到" + place + "，存档只生成在：" + Shown(report.localCluster)};
    case GenerateOutcome::ServerCopyFailed:
      return {"复制存档到" + place + "失败：" + Shown(report.serverCluster) +
              ByReason(report.failedItems) + NotRestored(report.notRestored)};
    case GenerateOutcome::UnreadableFile:
      return {UnreadableFileMessage(report.unreadable.value_or(UnreadableFile{})) +
              "没有复制或写入任何文件。"};
    case GenerateOutcome::Busy:
      return {"另一次生成正在进行，这次没有做任何改动：" + Shown(report.localCluster)};
    case GenerateOutcome::Cancelled:
      return {"已取消生成：模组没有复制到服务器，存档没有生成，" + place + "中的存档没有改动。"};
    case GenerateOutcome::InvalidFormValue:
      return {
          "“" + FormFieldLabel(report.invalidField.value_or(FormField::Token)) +
          "”中有换行符或其他控制字符，不能写入存档。请删除后重新生成；没有复制或写入任何文件。"};
    case GenerateOutcome::NoClusterKey:
      return {
          "生成存档失败：系统的安全随机数源不可用，无法生成 cluster_key。没有复制或写入任何文件。"};
    case GenerateOutcome::Failed:
      break;
  }
  return {FailureReport(report)};
}

Text FaultText(FileFault fault) {
  switch (fault) {
    case FileFault::InUse:
      return "文件被其他程序占用（关闭正在使用它的游戏或服务器后再生成；杀毒或同步软件正在扫描它时"
             "也会这样，稍后再试即可）";
    case FileFault::AccessDenied:
      return "没有写入权限（以管理员身份运行或换一个文件夹）";
    case FileFault::PathTooLong:
      return "路径过长，游戏无法打开（把服务器或本程序移到路径更短的文件夹，例如磁盘根目录下）";
    case FileFault::DiskFull:
      return "磁盘已满（腾出磁盘空间后再生成）";
    case FileFault::NotFound:
      return "找不到文件或文件夹（检查游戏和服务器的文件夹是否已被移动或删除）";
    case FileFault::NotAFolder:
      return "这里是一个同名的文件，不是文件夹（移走或改名这个文件）";
    case FileFault::FolderInTheWay:
      return "这里是一个同名的文件夹，挡住了要写入的文件（移走或改名这个文件夹）";
    case FileFault::IntoItself:
      return "服务器文件夹在这个模组的文件夹里面，无法复制（换一个服务器文件夹）";
    case FileFault::None:
    case FileFault::Other:
      break;
  }
  return "其他错误";
}

Text GenerateProgressText(const GenerateProgress& progress) {
  // Megabytes with one decimal, rounded down, so "done" never shows more than there is.
  const auto megabytes = [](std::uint64_t bytes) {
    const std::uint64_t tenths = bytes * 10 / (1024 * 1024);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  };
  const Text mod = progress.mod.empty() ? Text() : " " + progress.mod;
  return "正在复制模组" + mod + "：文件 " + std::to_string(progress.filesDone) + "/" +
         std::to_string(progress.filesTotal) + "，" + megabytes(progress.bytesDone) + "/" +
         megabytes(progress.bytesTotal) + " MB";
}

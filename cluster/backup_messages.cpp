// What a backup tells the user.
#include "cluster/generate_messages.h"
#include "cluster/world_backup.h"
#include "platform/user_paths.h"

Text BackupMessage(const BackupReport& report) {
  switch (report.outcome) {
    case BackupOutcome::Made: {
      Text message = "已备份世界：" + platform::UserPath(report.archive);
      if (!report.notPruned.empty()) {
        message += "\r\n以下旧备份没能删除：" + FailuresByReason(report.notPruned);
      }
      return message;
    }
    case BackupOutcome::NoCluster:
      return "服务器的存档文件夹里没有存档（找不到 cluster.ini），没有可备份的内容。";
    case BackupOutcome::ServerRunning:
      return "专用服务器正在运行存档 MyDediServer：" + RunningShardsText(report.runningShards) +
             "。\r\n服务器运行时世界随时在写入，备份会新旧混杂。请先停止服务器（在控制台输入 "
             "c_shutdown()，它会先保存再退出），然后再备份。";
    case BackupOutcome::Failed:
      break;
  }
  return "备份世界失败，没有留下不完整的备份文件：" + FailuresByReason(report.failed);
}

#include "cluster/generate_messages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "cluster/owner_files.h"
#include "platform/files.h"
#include "platform/game_folders.h"
#include "platform/user_paths.h"

namespace {

const Text kCompletion = "创建存档完成，路径：";

// Every path in a message is in the form the user reads and types.
Text Shown(const Text& path) {
  return platform::UserPath(path);
}

// The items under the reason each failed for (other errors under each error code), the reasons in
// a fixed order, the items of one in the order they failed.
Text ByReason(const std::vector<FileFailure>& items) {
  struct Group {
    FileFault::Reason reason;
    Text heading;
    Text lines;
  };
  std::vector<Group> groups;
  for (const FileFailure& item : items) {
    const FileFault fault = item.fault == FileFault::None ? FileFault::Other : item.fault;
    const Text heading = FaultText(fault);
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& g) { return g.heading == heading; });
    if (group == groups.end())
      group = groups.insert(groups.end(), {fault.Which(), heading, Text()});
    group->lines += "\r\n" + Shown(item.path);
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.reason < b.reason; });
  Text lines;
  for (const Group& group : groups) lines += "\r\n" + group.heading + "：" + group.lines;
  return lines;
}

// What could not be put back, when anything: the user must know that it is now mixed.
Text NotRestored(const std::vector<FileFailure>& items) {
  if (items.empty()) return Text();
  return "\r\n以下文件没能恢复原样，它们所在的模组或存档现在新旧文件混杂；"
         "请排除上述问题后重新生成一次：" +
         ByReason(items);
}

// The owner's Lua files written whole, when any: the comments and layout in them are gone.
Text Rewritten(const std::vector<Text>& files) {
  if (files.empty()) return Text();
  Text note =
      "\r\n以下文件无法在原文上只修改本程序设置的条目，已整个重写，其中原有的注释和排版"
      "没有保留：";
  for (const Text& file : files) note += "\r\n" + Shown(file);
  return note;
}

// The server's dedicated_server_mods_setup.lua left as it was: the server will not download the
// ticked mods by itself.
Text SetupUntouched(const Text& file) {
  if (file.empty()) return Text();
  return "\r\n服务器的 " + Shown(file) +
         " 不只是 ServerModSetup 和 ServerModCollectionSetup 的简单调用（例如有循环或计算出的 "
         "ID），本程序没有改动它，也没能把勾选的创意工坊模组加进去；服务器不会自动下载和更新这些"
         "模组。";
}

// What the owner should know of the files the generation wrote or left.
Text Notes(const GenerateReport& report) {
  return Rewritten(report.rewrittenFiles) + SetupUntouched(report.serverModsSetupUntouched);
}

// What a list of who may play holds, which deleting it would lose.
Text KeptInList(PlayerList list) {
  switch (list) {
    case PlayerList::Admin:
      return "删除后名单上的玩家就不再是管理员。";
    case PlayerList::Whitelist:
      return "删除后名单上的玩家就不再有预留的位置。";
    case PlayerList::Block:
      break;
  }
  return "服务器封禁的玩家都记在里面，删除它会解除所有封禁。";
}

Text FailureReport(const GenerateReport& report) {
  return "生成存档失败，以下项目未完成：" + ByReason(report.failedItems) +
         NotRestored(report.notRestored);
}

// Why nothing was generated while the server runs, and how to stop it so that it keeps its world.
Text ServerRunningMessage(const std::vector<RunningShard>& shards) {
  const Text console = shards.size() > 1 ? "在每个分片的控制台" : "在它的控制台";
  return "专用服务器正在运行存档 MyDediServer：" + RunningShardsText(shards) +
         "。\r\n服务器每次保存时都会把世界设置写回存档，这时生成的内容会被它覆盖。请先停止服务器"
         "（" +
         console +
         "输入 c_shutdown()，它会先保存再退出），然后重新生成。\r\n"
         "没有生成存档，没有复制或写入任何文件。";
}

// Where the world was backed up before the changes, when it was.
Text BackupNote(const GenerateReport& report) {
  if (!report.backup || report.backup->outcome != BackupOutcome::Made) return Text();
  return "\r\n生成前已备份世界：" + Shown(report.backup->archive);
}

}  // namespace

Text FailuresByReason(const std::vector<FileFailure>& items) {
  return ByReason(items);
}

Text RunningShardsText(const std::vector<RunningShard>& shards) {
  Text text;
  for (const RunningShard& shard : shards) {
    if (!text.empty()) text += "、";
    const Text process = "进程 " + std::to_string(shard.processId);
    text += shard.shard.empty() ? process + "（读不到它的命令行，不知道是哪个分片）"
                                : "分片 " + shard.shard + "（" + process + "）";
  }
  return text;
}

Text UnreadableFileMessage(const UnreadableFile& file) {
  // A file that cannot be opened is not broken: what holds or guards it is the thing to mend.
  if (file.cause == UnreadableCause::CannotOpen) {
    const FileFault fault = file.fault == FileFault::None ? FileFault::Other : file.fault;
    return "无法读取存档中的文件：" + Shown(file.path) + "\r\n无法打开它：" + FaultText(fault) +
           "。\r\n请排除上述问题后再试；这个文件没有被改动。\r\n";
  }
  const Text unreadable =
      "无法读取存档中的文件：" + Shown(file.path) + "\r\n" + UnreadableCauseText(file) + "。\r\n";
  // A list of who may play holds what the server and the owner wrote there (the bans above all):
  // deleting it would lose them, so only its encoding is to be mended.
  const OwnerFile* row = OwnerFileAt(file.path);
  if (row && row->list) {
    return unreadable +
           "请用文本编辑器（如记事本）打开它，另存为 UTF-8 编码后再试，每行一个 Klei ID。"
           "不要删除它：" +
           KeptInList(*row->list) + "这个文件没有被改动。\r\n";
  }
  return unreadable + "请修复它；或者删除它，下次生成时会写入新的文件。\r\n";
}

std::vector<Text> GenerateMessages(const GenerateReport& report) {
  // The user's folder that holds the server's clusters: the documents folder on Windows.
  const Text place = platform::ServerClustersPlace();
  switch (report.outcome) {
    case GenerateOutcome::ServerCopyWritten:
      return {kCompletion + Shown(report.serverCluster) + Notes(report) + BackupNote(report)};
    case GenerateOutcome::KeptLocal:
      return {kCompletion + Shown(report.localCluster) + Notes(report)};
    case GenerateOutcome::NoServerFolder:
      return {"找不到" + place + "，存档只生成在：" + Shown(report.localCluster) + Notes(report)};
    case GenerateOutcome::ServerCopyFailed:
      return {"复制存档到" + place + "失败：" + Shown(report.serverCluster) +
              ByReason(report.failedItems) + NotRestored(report.notRestored) + Notes(report) +
              BackupNote(report)};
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
    case GenerateOutcome::ServerRunning:
      return {ServerRunningMessage(report.runningShards)};
    case GenerateOutcome::BackupFailed:
      return {
          "生成前备份世界失败，没有留下不完整的备份文件；为了不丢失世界，没有生成存档，没有复制"
          "或写入任何文件：" +
          ByReason(report.backup ? report.backup->failed : std::vector<FileFailure>{})};
    case GenerateOutcome::NoClusterKey:
      return {
          "生成存档失败：系统的安全随机数源不可用，无法生成 cluster_key。没有复制或写入任何文件。"};
    case GenerateOutcome::Failed:
      break;
  }
  return {FailureReport(report)};
}

Text FaultText(FileFault fault) {
  using Reason = FileFault::Reason;
  switch (fault.Which()) {
    case Reason::InUse:
      return "文件被其他程序占用（关闭正在使用它的游戏或服务器后再生成；杀毒或同步软件正在扫描它时"
             "也会这样，稍后再试即可）";
    case Reason::AccessDenied:
      return "没有读写权限（换一个你的账户可以读写的文件夹，不要用 Program Files 或只读的磁盘）";
    case Reason::ControlledFolder:
      return "被 Windows 安全中心的“受控制文件夹的访问”阻止（打开“Windows 安全中心 > "
             "病毒和威胁防护 > 管理勒索软件防护 > 允许应用通过受控制文件夹访问”，添加本程序：" +
             Shown(platform::ExecutablePath()) + "）";
    case Reason::Quarantined:
      return "杀毒软件认为文件带有病毒，阻止或隔离了它（在杀毒软件的隔离区或保护历史记录中查看；"
             "确认是误报后恢复它，并把它所在的文件夹加入信任区）";
    case Reason::CloudOffline:
      return "文件只保存在云端（如 OneDrive），现在无法下载（连上网络，确认同步软件正在运行；"
             "或在资源管理器中右键选择“始终保留在此设备上”）";
    case Reason::Network:
      return "网络驱动器或共享文件夹无法访问（检查网络连接，确认能在资源管理器中打开这个位置后再生"
             "成）";
    case Reason::BadName:
      return "文件名或路径不被系统接受（名字中有 \\ / : * ? \" < > | 等字符，或是 CON、NUL "
             "这样的设备名；"
             "改名后再生成）";
    case Reason::PathTooLong:
      return "路径过长，游戏无法打开（把服务器或本程序移到路径更短的文件夹，例如磁盘根目录下）";
    case Reason::DiskFull:
      return "磁盘已满（腾出磁盘空间后再生成）";
    case Reason::NotFound:
      return "找不到文件或文件夹（检查游戏和服务器的文件夹是否已被移动或删除）";
    case Reason::NotAFolder:
      return "这里是一个同名的文件，不是文件夹（移走或改名这个文件）";
    case Reason::FolderInTheWay:
      return "这里是一个同名的文件夹，挡住了要写入的文件（移走或改名这个文件夹）";
    case Reason::IntoItself:
      return "服务器文件夹在这个模组的文件夹里面，无法复制（换一个服务器文件夹）";
    case Reason::None:
    case Reason::Other:
      break;
  }
  // The code is what a search or a helper can go by.
  return "其他错误（错误代码 " + std::to_string(fault.SystemError()) + "）";
}

Text OtherAccountWarning(const platform::RunAccount& account, const Text& serverCluster) {
  const Text user = account.user.empty() ? Text("另一个账户") : "账户“" + account.user + "”";
  const Text desktop = account.desktopUser.empty() ? Text("当前桌面的账户")
                                                   : "当前桌面的账户“" + account.desktopUser + "”";
  return "本程序正以" + user + "的管理员身份运行，不是" + desktop + "。存档会复制到该账户的" +
         platform::ServerClustersPlace() + "：" + Shown(serverCluster) + "，" + desktop +
         "运行的服务器不会在那里找它。\r\n请关闭本程序，再直接双击启动它（不要选择“以管理员身份"
         "运行”）。";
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
         megabytes(progress.bytesTotal) + " MB" +
         (progress.waitingForScanner ? "，等待杀毒软件扫描…" : "");
}

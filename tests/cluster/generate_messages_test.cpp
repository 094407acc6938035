#include "cluster/generate_messages.h"

#include <gtest/gtest.h>

#include "platform/file_calls.h"

namespace {

GenerateReport Report(GenerateOutcome outcome) {
  GenerateReport report;
  report.outcome = outcome;
  report.localCluster = "\\home\\a\\饥荒\\MyDediServer";
  if (outcome == GenerateOutcome::ServerCopyWritten ||
      outcome == GenerateOutcome::ServerCopyFailed) {
    report.serverCluster = "\\home\\a\\.klei\\DoNotStarveTogether\\MyDediServer";
  }
  if (outcome == GenerateOutcome::Failed) {
    report.failedItems = {{"\\home\\a\\server\\mods\\workshop-1\\main.lua", FileFault::InUse},
                          {"\\home\\a\\饥荒\\MyDediServer\\cluster.ini", FileFault::DiskFull}};
  }
  return report;
}

// Every message of a generation, as the user reads it. The Windows texts are those the program
// has always shown; the Linux ones name Linux paths and the home folder.
const struct {
  const char* what;
  GenerateOutcome outcome;
  std::vector<Text> windows;
  std::vector<Text> linuxForm;
} kMessages[] = {
    {"copied",
     GenerateOutcome::ServerCopyWritten,
     {"创建存档完成，路径：\\home\\a\\.klei\\DoNotStarveTogether\\MyDediServer"},
     {"创建存档完成，路径：/home/a/.klei/DoNotStarveTogether/MyDediServer"}},
    {"kept local",
     GenerateOutcome::KeptLocal,
     {"创建存档完成，路径：\\home\\a\\饥荒\\MyDediServer"},
     {"创建存档完成，路径：/home/a/饥荒/MyDediServer"}},
    {"no user's folder",
     GenerateOutcome::NoServerFolder,
     {"找不到文档文件夹，存档只生成在：\\home\\a\\饥荒\\MyDediServer"},
     {"找不到主文件夹，存档只生成在：/home/a/饥荒/MyDediServer"}},
    {"copy failed",
     GenerateOutcome::ServerCopyFailed,
     {"复制存档到文档文件夹失败：\\home\\a\\.klei\\DoNotStarveTogether\\MyDediServer"},
     {"复制存档到主文件夹失败：/home/a/.klei/DoNotStarveTogether/MyDediServer"}},
    {"another generation running",
     GenerateOutcome::Busy,
     {"另一次生成正在进行，这次没有做任何改动：\\home\\a\\饥荒\\MyDediServer"},
     {"另一次生成正在进行，这次没有做任何改动：/home/a/饥荒/MyDediServer"}},
    {"failed",
     GenerateOutcome::Failed,
     {"生成存档失败，以下项目未完成：\r\n"
      "文件被其他程序占用（关闭正在使用它的游戏或服务器后再生成；杀毒或同步软件正在扫描它时也会这样"
      "，稍后再试即可）：\r\n\\home\\a\\server\\mods\\workshop-1\\main.lua\r\n"
      "磁盘已满（腾出磁盘空间后再生成）：\r\n\\home\\a\\饥荒\\MyDediServer\\cluster.ini"},
     {"生成存档失败，以下项目未完成：\r\n"
      "文件被其他程序占用（关闭正在使用它的游戏或服务器后再生成；杀毒或同步软件正在扫描它时也会这样"
      "，稍后再试即可）：\r\n/home/a/server/mods/workshop-1/main.lua\r\n"
      "磁盘已满（腾出磁盘空间后再生成）：\r\n/home/a/饥荒/MyDediServer/cluster.ini"}},
};

TEST(GenerateMessagesTest, EveryOutcomeNamesItsPathsInTheUsersForm) {
  for (const auto& c : kMessages) {
    SCOPED_TRACE(c.what);
#ifdef _WIN32
    EXPECT_EQ(GenerateMessages(Report(c.outcome)), c.windows);
#else
    EXPECT_EQ(GenerateMessages(Report(c.outcome)), c.linuxForm);
#endif
  }
}

TEST(GenerateMessagesTest, FailuresAreGroupedByReasonAndWhatCouldNotBePutBackIsSaid) {
  GenerateReport report;
  report.outcome = GenerateOutcome::Failed;
  report.failedItems = {{"C:\\DST\\mods\\a\\x.lua", FileFault::AccessDenied},
                        {"C:\\DST\\mods\\b", FileFault::PathTooLong},
                        {"C:\\DST\\mods\\c", FileFault::AccessDenied},
                        {"C:\\DST\\mods\\d", FileFault::Other.WithError(1117)}};
  report.notRestored = {{"C:\\DST\\mods\\a\\y.lua", FileFault::InUse}};
  const std::vector<Text> messages = GenerateMessages(report);
  ASSERT_EQ(messages.size(), 1u);
#ifdef _WIN32
  EXPECT_EQ(
      messages[0],
      "生成存档失败，以下项目未完成：\r\n"
      "没有读写权限（换一个你的账户可以读写的文件夹，不要用 Program Files "
      "或只读的磁盘）：\r\nC:\\DST\\mods\\a\\x.lua\r\n"
      "C:\\DST\\mods\\c\r\n"
      "路径过长，游戏无法打开（把服务器或本程序移到路径更短的文件夹，例如磁盘根目录下）：\r\n"
      "C:\\DST\\mods\\b\r\n"
      "其他错误（错误代码 1117）：\r\nC:\\DST\\mods\\d\r\n"
      "以下文件没能恢复原样，它们所在的模组或存档现在新旧文件混杂；请排除上述问题后重新生成一次：\r"
      "\n"
      "文件被其他程序占用（关闭正在使用它的游戏或服务器后再生成；杀毒或同步软件正在扫描它时也会这样"
      "，稍后再试即可）：\r\nC:\\DST\\mods\\a\\y.lua");
#else
  EXPECT_EQ(
      messages[0],
      "生成存档失败，以下项目未完成：\r\n"
      "没有读写权限（换一个你的账户可以读写的文件夹，不要用 Program Files "
      "或只读的磁盘）：\r\nC:/DST/mods/a/x.lua\r\n"
      "C:/DST/mods/c\r\n"
      "路径过长，游戏无法打开（把服务器或本程序移到路径更短的文件夹，例如磁盘根目录下）：\r\n"
      "C:/DST/mods/b\r\n"
      "其他错误（错误代码 1117）：\r\nC:/DST/mods/d\r\n"
      "以下文件没能恢复原样，它们所在的模组或存档现在新旧文件混杂；请排除上述问题后重新生成一次：\r"
      "\n"
      "文件被其他程序占用（关闭正在使用它的游戏或服务器后再生成；杀毒或同步软件正在扫描它时也会这样"
      "，稍后再试即可）：\r\nC:/DST/mods/a/y.lua");
#endif
}

TEST(GenerateMessagesTest, AFailedServerCopyNamesTheFileAndWhy) {
  GenerateReport report;
  report.outcome = GenerateOutcome::ServerCopyFailed;
  report.serverCluster = "D:\\文档\\MyDediServer";
  report.failedItems = {{"D:\\文档\\MyDediServer\\cluster.ini", FileFault::AccessDenied}};
#ifdef _WIN32
  EXPECT_EQ(
      GenerateMessages(report),
      std::vector<Text>{
          "复制存档到文档文件夹失败：D:\\文档\\MyDediServer\r\n"
          "没有读写权限（换一个你的账户可以读写的文件夹，不要用 Program Files 或只读的磁盘）：\r\n"
          "D:\\文档\\MyDediServer\\cluster.ini"});
#else
  EXPECT_EQ(
      GenerateMessages(report),
      std::vector<Text>{
          "复制存档到主文件夹失败：D:/文档/MyDediServer\r\n"
          "没有读写权限（换一个你的账户可以读写的文件夹，不要用 Program Files 或只读的磁盘）：\r\n"
          "D:/文档/MyDediServer/cluster.ini"});
#endif
}

// The system's error codes the user can act on, each under its cause with what to do; any other
// code is told with its number. On Windows: a virus scanner's quarantine (225, 226), a cloud file
// that cannot be fetched (362, 388, ERROR_FILE_OFFLINE 4350), a network share that is gone (53,
// 64, 1231), a name the system refuses (123). On Linux their errno kin.
TEST(GenerateMessagesTest, EachErrorTheUserCanActOnIsToldItsCause) {
  const Text quarantined =
      "杀毒软件认为文件带有病毒，阻止或隔离了它（在杀毒软件的隔离区或保护历史"
      "记录中查看；确认是误报后恢复它，并把它所在的文件夹加入信任区）";
  const Text cloud =
      "文件只保存在云端（如 OneDrive），现在无法下载（连上网络，确认同步软件正在运行；"
      "或在资源管理器中右键选择“始终保留在此设备上”）";
  const Text network =
      "网络驱动器或共享文件夹无法访问（检查网络连接，确认能在资源管理器中打开这个"
      "位置后再生成）";
  const Text badName =
      "文件名或路径不被系统接受（名字中有 \\ / : * ? \" < > | 等字符，或是 CON、"
      "NUL 这样的设备名；改名后再生成）";
  const struct {
    unsigned long error;
    Text cause;
  } cases[] = {
#ifdef _WIN32
      {225, quarantined}, {226, quarantined},
      {362, cloud},       {388, cloud},
      {4350, cloud},      {53, network},
      {64, network},      {1231, network},
      {123, badName},     {1117, "其他错误（错误代码 1117）"},
#else
      {101, network},                 // ENETUNREACH
      {113, network},                 // EHOSTUNREACH
      {116, network},                 // ESTALE
      {84, badName},                  // EILSEQ
      {5, "其他错误（错误代码 5）"},  // EIO
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    GenerateReport report;
    report.outcome = GenerateOutcome::Failed;
    report.failedItems = {{"C:\\DST\\mods\\a\\x.lua", platform::FaultOfError(c.error)}};
    const std::vector<Text> messages = GenerateMessages(report);
    ASSERT_EQ(messages.size(), 1u);
#ifdef _WIN32
    const Text shown = "C:\\DST\\mods\\a\\x.lua";
#else
    const Text shown = "C:/DST/mods/a/x.lua";
#endif
    EXPECT_EQ(messages[0], "生成存档失败，以下项目未完成：\r\n" + c.cause + "：\r\n" + shown);
  }
}

// Running as administrator writes the cluster into another account's documents, where the
// player's server never looks: no message advises it.
TEST(GenerateMessagesTest, NoCauseAdvisesRunningAsAdministrator) {
  for (int reason = 0; reason <= static_cast<int>(FileFault::Reason::Other); ++reason) {
    const Text text = FaultText(FileFault(static_cast<FileFault::Reason>(reason)));
    SCOPED_TRACE(reason);
    EXPECT_EQ(text.find("管理员"), Text::npos) << text;
    EXPECT_FALSE(text.empty());
  }
  // Controlled Folder Access says where the program is allowed through.
  EXPECT_NE(FaultText(FileFault::ControlledFolder).find("允许应用通过受控制文件夹访问"),
            Text::npos);
}

// While a scanner holds a new file of a mod, the progress says why it waits.
TEST(GenerateMessagesTest, TheProgressTellsOfAWaitForAScanner) {
  GenerateProgress progress;
  progress.mod = "workshop-1";
  progress.filesDone = 4;
  progress.filesTotal = 4;
  progress.bytesDone = 1048576;
  progress.bytesTotal = 1048576;
  EXPECT_EQ(GenerateProgressText(progress), "正在复制模组 workshop-1：文件 4/4，1.0/1.0 MB");
  progress.waitingForScanner = true;
  EXPECT_EQ(GenerateProgressText(progress),
            "正在复制模组 workshop-1：文件 4/4，1.0/1.0 MB，等待杀毒软件扫描…");
}

// Run elevated as another account, the cluster would go into that account's documents: the
// warning says whose, where, and how to start the program instead.
TEST(GenerateMessagesTest, AnElevatedRunAsAnotherAccountIsWarnedWhereTheClusterGoes) {
  platform::RunAccount account;
  account.elevatedAsOtherUser = true;
  account.user = "Administrator";
  account.desktopUser = "玩家";
#ifdef _WIN32
  const Text cluster = "C:\\Users\\Administrator\\Documents\\Klei\\MyDediServer";
  const Text shown = cluster;
  const Text place = "文档文件夹";
#else
  const Text cluster = "\\root\\.klei\\DoNotStarveTogether\\MyDediServer";
  const Text shown = "/root/.klei/DoNotStarveTogether/MyDediServer";
  const Text place = "主文件夹";
#endif
  EXPECT_EQ(OtherAccountWarning(account, cluster),
            "本程序正以账户“Administrator”的管理员身份运行，不是当前桌面的账户“玩家”。存档会复制到"
            "该账户的" +
                place + "：" + shown +
                "，当前桌面的账户“玩家”运行的服务器不会在那里找它。\r\n请关闭本程序，再直接双击启动"
                "它（不要选择“以管理员身份运行”）。");
}

}  // namespace

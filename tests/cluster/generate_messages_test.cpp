#include "cluster/generate_messages.h"

#include <gtest/gtest.h>

namespace {

GenerateReport Report(GenerateOutcome outcome) {
  GenerateReport report;
  report.outcome = outcome;
  report.localCluster = "\\home\\a\\饥荒\\MyDediServer";
  if (outcome == GenerateOutcome::CopiedToServer || outcome == GenerateOutcome::ServerCopyFailed) {
    report.serverCluster = "\\home\\a\\.klei\\DoNotStarveTogether\\MyDediServer";
  }
  if (outcome == GenerateOutcome::Failed) {
    report.failedItems = {"\\home\\a\\server\\mods\\workshop-1",
                          "\\home\\a\\饥荒\\MyDediServer\\cluster.ini"};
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
     GenerateOutcome::CopiedToServer,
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
     {"生成存档失败，以下项目未完成：\r\n\\home\\a\\server\\mods\\workshop-1\r\n"
      "\\home\\a\\饥荒\\MyDediServer\\cluster.ini"},
     {"生成存档失败，以下项目未完成：\r\n/home/a/server/mods/workshop-1\r\n"
      "/home/a/饥荒/MyDediServer/cluster.ini"}},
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

}  // namespace

// tamberlode-cli backup zips the server's copy of the cluster into the program's backups folder;
// generate backs a world's cluster up before it changes it, unless told not to.
#include <gtest/gtest.h>

#include "cluster/world_backup.h"
#include "platform/user_paths.h"
#include "platform/zip_archive.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/zip_fixture.h"

namespace {

using BackupCommandTest = CliTest;

// The backups folder of the program in that run folder.
Text BackupsIn(const Text& run) {
  // The backups folder lies beside the cluster folder: a cluster at A\B gives A\backups.
  // OwnClusterIn joins its parts with a backslash, so rfind has one to find.
  const Text cluster = OwnClusterIn(run);
  return cluster.substr(0, cluster.rfind('\\')) + "\\backups";
}

// The smallest world these tests need: a cluster.ini, without which there is nothing to back up,
// and a session file whose text can be looked for in the archive.
void WriteWorld(const Text& cluster) {
  WriteTestFile(cluster + "\\cluster.ini", "[NETWORK]\r\ncluster_name = old\r\n");
  WriteTestFile(cluster + "\\Master\\save\\shardindex", "return {}");
  WriteTestFile(cluster + "\\Master\\save\\session\\0123456789ABCDEF\\0000000001", "world");
}

TEST_F(BackupCommandTest, BackupPrintsTheArchiveItMade) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  WriteWorld(ServerCopy().Cluster());
  const ProcessResult result = RunCli(run, {"backup"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<Text> names = BackupNames(BackupsIn(run));
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(result.out,
            Utf8("已备份世界：" + platform::UserPath(BackupsIn(run) + "\\" + names[0])) + "\n");
  ZipArchive archive;
  ASSERT_EQ(archive.Open(BackupsIn(run) + "\\" + names[0]), ZipFault::None);
  Bytes bytes;
  // Entries are named from inside the cluster folder and with forward slashes, though the files
  // were written under backslash paths.
  EXPECT_EQ(archive.Read("Master/save/session/0123456789ABCDEF/0000000001", bytes), ZipFault::None);
  EXPECT_EQ(bytes.data, "world");
}

TEST_F(BackupCommandTest, NothingToBackUpIsAFailure) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const ProcessResult result = RunCli(run, {"backup"});
  // Status 1 is for a well-formed command that could not do its work; wrong arguments end with 2.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            Utf8(u8"服务器的存档文件夹里没有存档（找不到 cluster.ini），没有可备份的内容。\n"));
  EXPECT_FALSE(TestPathExists(BackupsIn(run)));
}

TEST_F(BackupCommandTest, GenerateBacksTheWorldUpUnlessToldNotTo) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  WriteWorld(ServerCopy().Cluster());
  // The cases run in order on one world and the counts add up. "first" replaces the name "old" and
  // makes backup 1; "second" changes the world with --no-backup; the same name again changes
  // nothing; "third" makes backup 2. Reordering the rows would break the numbers.
  const struct {
    std::vector<std::string> arguments;
    size_t backups;
  } cases[] = {
      {{"generate", "--quiet", "--name", "first"}, 1},
      {{"generate", "--quiet", "--name", "second", "--no-backup"}, 1},
      {{"generate", "--quiet", "--name", "second"}, 1},  // nothing changes
      {{"generate", "--quiet", "--name", "third"}, 2},
  };
  for (const auto& c : cases) {
    // Argument 3 is the name and argument 4, where there is one, is --no-backup.
    SCOPED_TRACE(c.arguments[3] + (c.arguments.size() > 4 ? " " + c.arguments[4] : ""));
    const ProcessResult result = RunCli(run, c.arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(BackupNames(BackupsIn(run)).size(), c.backups);
  }
}

// Works without the server's copy folder, since the listing reads the program's own backups
// folder.
TEST_F(BackupCommandTest, BackupsListsEachWithItsShardsDayAndSeason) {
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const Bytes backup =
      ZipFixture({{"cluster.ini", ""},
                  {"Master/save/session/0123456789ABCDEF/0000000007.meta",
                   Utf8(u8"return { clock = { cycles = 20 }, seasons = { season = \"冬天\" } }")}});
  WriteTestFile(BackupsIn(run) + "\\MyDediServer_20261218-130509.zip", backup.data);
  WriteTestFile(BackupsIn(run) + "\\MyDediServer_20261101-000000.zip", "no zip");
  const ProcessResult result = RunCli(run, {"backups"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // Fields are split by tabs: file name, the time taken from that name, size in bytes, then one
  // field for each shard. 20 finished cycles show as day 21, and the shard without a save shows
  // "-". The 6-byte file that is no zip is still listed, as damaged, and does not make the command
  // fail.
  EXPECT_EQ(result.out,
            "MyDediServer_20261218-130509.zip\t2026-12-18 13:05:09\t" +
                std::to_string(backup.data.size()) + Utf8(u8"\t21/冬天\t-\n") +
                "MyDediServer_20261101-000000.zip\t2026-11-01 00:00:00\t6\tdamaged\tdamaged\n");
}

}  // namespace

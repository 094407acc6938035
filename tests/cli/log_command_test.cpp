// The log command: the server's last run of each shard, read from the cluster the server has, or
// from a file given.
#include <gtest/gtest.h>

#include "tests/cli/cli_fixture.h"

namespace {

class LogCommandTest : public CliTest {
 protected:
  Text Run() const { return NewCliRun("run", Settings(Client(), Folder("server"))); }
  void SetUp() override {
    CliTest::SetUp();
    MakeTestFolders(Folder("server"));
  }
};

TEST_F(LogCommandTest, EachShardsVerdictAndFindingsWithTheModTheClusterEnables) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text cluster = ServerCopy().Cluster();
  WriteTestFile(cluster + "\\cluster.ini", "[GAMEPLAY]\r\nmax_players = 6\r\n");
  WriteTestFile(
      cluster + "\\Master\\modoverrides.lua",
      "return { [\"123\"] = { enabled = true }, [\"workshop-9\"] = { enabled = false } }");
  WriteTestFile(cluster + "\\Master\\server.ini", "[NETWORK]\r\nserver_port = 11000\r\n");
  WriteTestFile(cluster + "\\Caves\\server.ini", "[NETWORK]\r\nserver_port = 11001\r\n");
  WriteTestFile(cluster + "\\Master\\server_log.txt",
                "[00:00:01]: About to start a shard with these settings:\n"
                "[00:00:02]: Loading mod: workshop-123 (Health Info) Version:1\n"
                "[00:00:03]: [string \"../mods/workshop-123/modmain.lua\"]:4: oops\n"
                "[00:00:03]: LUA ERROR stack traceback:\n"
                "    ../mods/workshop-123/modmain.lua:4 in (main) chunk\n"
                "[00:00:04]: SOCKET_PORT_ALREADY_IN_USE\n");
  const Text run = Run();
  const ProcessResult result = RunCli(run, {"log"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  const std::string master = Utf8(
      u8"master\tfailed\tMaster 上次运行没能启动。\n"
      u8"mod-error\tmaster\t3\tworkshop-123\tHealth Info\t模组“Health Info”（workshop-123）"
      u8"出错了：请在列表中取消勾选它，或把它更新到最新版。\n"
      u8"port-in-use\tmaster\t6\t\t\t端口被占用：Master 的 server_port（11000）已经被别的程序"
      u8"用了（Caves 的 server_port（11001））。请关掉占用它的程序，或在 Master 的 server.ini "
      u8"里换一个端口；两个分片的端口不能相同。\n");
  EXPECT_EQ(result.out,
            master + Utf8(u8"caves\tno-log\tCaves 还没有日志：服务器还没有运行过这个分片。\n"));

  const ProcessResult caves = RunCli(run, {"log", "--shard", "caves"});
  EXPECT_EQ(caves.exitCode, 0) << caves.err;
  EXPECT_EQ(caves.out, Utf8(u8"caves\tno-log\tCaves 还没有日志：服务器还没有运行过这个分片。\n"));
}

TEST_F(LogCommandTest, AFileSomeoneSentIsReadAsMastersLog) {
  const Text sent = Folder("sent\\server_log.txt");
  WriteTestFile(sent,
                "[00:00:01]: Command Line Arguments: -console -shard Master\n"
                "[00:00:02]: About to start a shard with these settings:\n"
                "[00:00:03]: Sim paused\n");
  const Text run = Run();
  const ProcessResult result = RunCli(run, {"log", "--file", Arg(sent)});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, Utf8(u8"master\tstarted\tMaster 上次运行已经启动成功。注意：这是集群 "
                             u8"Cluster_1 的日志，不是这个集群的。\n"));
  const ProcessResult missing = RunCli(run, {"log", "--file", Arg(Folder("nothing.txt"))});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("--file"), std::string::npos) << missing.err;
  const ProcessResult badShard = RunCli(run, {"log", "--shard", "moon"});
  EXPECT_EQ(badShard.exitCode, 2);
}

}  // namespace

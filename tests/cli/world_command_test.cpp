// The world's options on the command line: the world command's lines from the server's scripts
// with the remembered cluster's values, and --world of generate setting them by data or label.
#include <gtest/gtest.h>

#include "tests/cli/cli_fixture.h"
#include "tests/support/game_scripts.h"

namespace {

class WorldCommandTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    MakeTestFolders(Server() + "\\mods");
    WriteGameScripts(Server());
  }
  Text Server() const { return Folder("服务器"); }
  Text Run() const { return NewCliRun("run", Settings(Client(), Server())); }
};

TEST_F(WorldCommandTest, ListsEachOptionOfTheShardWithTheRememberedValue) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // The owner's overrides count where they are enabled; the level's where they are not, and are
  // what the server applies without them (the default column).
  WriteTestFile(ServerCopy().Cluster() + "\\cluster.ini", "[GAMEPLAY]\r\nmax_players = 6\r\n");
  WriteTestFile(ServerCopy().Cluster() + "\\Master\\worldgenoverride.lua",
                "return { override_enabled = true, overrides = { spiders = \"often\" } }");
  WriteTestFile(ServerCopy().Cluster() + "\\Caves\\leveldataoverride.lua",
                "return { overrides = { weather = \"often\" } }");
  const Text run = Run();
  const ProcessResult master = RunCli(run, {"world", "master"});
  EXPECT_EQ(master.exitCode, 0) << master.err;
  EXPECT_EQ(master.out, Utf8(u8"task_set\t生物群落\tworldgen\tglobal\t\"default\"\t\"default\"\t"
                             u8"\"default\"=联机版\t\"classic\"=经典\n"
                             u8"spiders\t蜘蛛巢\tworldgen\tmonsters\t\"often\"\t\"default\"\t"
                             u8"\"never\"=无\t\"default\"=默认\t\"often\"=较多\n"
                             u8"autumn\t秋天\tsettings\tglobal\t\"default\"\t\"default\"\t"
                             u8"\"shortseason\"=短\t\"default\"=默认\t\"longseason\"=长\n"
                             u8"winter\tWinter\tsettings\tglobal\t\"default\"\t\"default\"\t"
                             u8"\"shortseason\"=短\t\"default\"=默认\t\"longseason\"=长\n"
                             u8"weather\t雨\tsettings\tmisc\t\"default\"\t\"default\"\t"
                             u8"\"never\"=无\t\"default\"=默认\t\"often\"=较多\n"));
  const ProcessResult caves = RunCli(run, {"world", "caves"});
  EXPECT_EQ(caves.exitCode, 0) << caves.err;
  EXPECT_EQ(FirstColumns(caves.out, 6),
            Utf8(u8"task_set\t生物群落\tworldgen\tglobal\t\"cave_default\"\t\"cave_default\"\n"
                 u8"spiders\t蜘蛛巢\tworldgen\tmonsters\t\"default\"\t\"default\"\n"
                 u8"bats\t蝙蝠\tworldgen\tmonsters\t\"default\"\t\"default\"\n"
                 u8"earthquakes\tearthquakes\tsettings\tmisc\t\"default\"\t\"default\"\n"
                 u8"weather\t雨\tsettings\tmisc\t\"often\"\t\"often\"\n"));
}

TEST_F(WorldCommandTest, GenerateSetsValuesByDataBareWordOrLabelInBothShards) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const ProcessResult result =
      RunCli(Run(), {"generate", "--world", Utf8(u8"master:spiders=较多"), "--world",
                     "caves:weather=default", "--world", "master:autumn=\"default\""});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadTestFile(ServerCopy().Cluster() + "\\Master\\worldgenoverride.lua"),
            "return {\n    override_enabled = true,\n    overrides = {\n"
            "        spiders = \"often\",\n    },\n}\n");
  EXPECT_EQ(ReadTestFile(ServerCopy().Cluster() + "\\Caves\\worldgenoverride.lua"),
            "return {\n    override_enabled = true,\n    preset = \"DST_CAVE\",\n"
            "    overrides = {\n        weather = \"default\",\n    },\n}\n");
}

TEST_F(WorldCommandTest, AnUnknownShardOptionOrValueExits2NamingTheChoices) {
  const Text run = Run();
  const struct {
    std::string setting;
    std::string said;
  } cases[] = {
      {"moon:spiders=\"often\"", "is not SHARD:NAME=VALUE"},
      {"master:bats=\"often\"", "its options are 'task_set', 'spiders', 'autumn'"},
      {"caves:spiders=lots",
       Utf8(u8"its values (data=label) are \"never\"=无, \"default\"=默认, \"often\"=较多")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    const ProcessResult result = RunCli(run, {"generate", "--world", c.setting});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    EXPECT_FALSE(TestPathExists(OwnClusterIn(run))) << "nothing written";
    EXPECT_FALSE(TestPathExists(ServerCopy().Cluster())) << "nothing written";
  }
}

TEST_F(WorldCommandTest, WithoutTheGamesScriptsTheCommandSaysWhereItLooked) {
  RemoveTestTree(Server() + "\\data");
  const ProcessResult result = RunCli(Run(), {"world", "master"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("scripts.zip"), std::string::npos) << result.err;
}

}  // namespace

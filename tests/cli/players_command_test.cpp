// tamberlode-cli players prints who may play in the remembered cluster; generate adds and removes
// IDs and sets the whitelist's places in both copies, keeping what the server wrote meanwhile.
#include <gtest/gtest.h>

#include "tests/cli/cli_fixture.h"

namespace {

using PlayersCommandTest = CliTest;

TEST_F(PlayersCommandTest, PrintsTheListsOfTheServersCopy) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const Text server = ServerCopy().Cluster();
  // The copy beside the program is not the one the form opens with while the server has one.
  WriteTestFile(OwnClusterIn(run) + "\\cluster.ini", "[NETWORK]\r\n");
  WriteTestFile(OwnClusterIn(run) + "\\adminlist.txt", "KU_local\n");
  const struct {
    const char* what;
    std::vector<std::pair<Text, std::string>> files;
    std::string out;
  } cases[] = {
      {"no lists", {}, ""},
      {"every list, as the game reads the files",
       {{"adminlist.txt", "\xEF\xBB\xBFKU_admin1\r\n\r\nKU_admin2\r\n"},
        {"whitelist.txt", Utf8(u8"KU_friend\n好友小王\nKU_friend\n")},
        {"blocklist.txt", "KU_banned"}},
       Utf8(u8"admin\tKU_admin1\nadmin\tKU_admin2\nwhitelist\tKU_friend\n"
            u8"whitelist\t好友小王\tnot-an-id\nblocklist\tKU_banned\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveTestTree(server);
    WriteTestFile(server + "\\cluster.ini", "[NETWORK]\r\ncluster_name = x\r\n");
    for (const auto& [file, bytes] : c.files) WriteTestFile(server + "\\" + file, bytes);
    const ProcessResult result = RunCli(run, {"players"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(PlayersCommandTest, AListThatCannotBeReadIsNamed) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  WriteTestFile(ServerCopy().Cluster() + "\\cluster.ini", "[NETWORK]\r\n");
  WriteTestFile(ServerCopy().Cluster() + "\\blocklist.txt", "KU_1\n\xB7\xFE\n");
  const ProcessResult result = RunCli(run, {"players"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  // The path in the user's form: "/" or "\\" as the system writes it.
  EXPECT_NE(result.err.find(Utf8(ServerCopy().ShownCluster())), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("blocklist.txt"), std::string::npos) << result.err;
}

TEST_F(PlayersCommandTest, GenerateAddsAndRemovesInBothCopies) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  ASSERT_EQ(RunCli(run, {"generate"}).exitCode, 0);
  const Text server = ServerCopy().Cluster();
  // Bans the server appended, and a line the owner wrote that is no ID.
  WriteTestFile(server + "\\blocklist.txt", "KU_old\r\nKU_cheater\r\n");
  WriteTestFile(server + "\\whitelist.txt", Utf8(u8"好友小王\nKU_friend\n"));

  const ProcessResult result =
      RunCli(run, {"generate", "--admin", " ku_Admin1 ", "--admin", "KU_Admin2", "--whitelist",
                   "KU_friend", "--whitelist", "KU_new", "--block", "KU_troll", "--remove-block",
                   "KU_old", "--remove-admin", "KU_nobody", "--whitelist-slots", "2"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Text local = OwnClusterIn(run);
  const struct {
    Text cluster;
    std::string admins, whitelist, blocklist;
  } expected[] = {
      {server, "KU_Admin1\nKU_Admin2\n", Utf8(u8"好友小王\nKU_friend\nKU_new\n"),
       "KU_cheater\nKU_troll\n"},
      {local, "KU_Admin1\nKU_Admin2\n", "KU_friend\nKU_new\n", "KU_troll\n"},
  };
  for (const auto& copy : expected) {
    SCOPED_TRACE(Utf8(copy.cluster));
    EXPECT_EQ(ReadTestFile(copy.cluster + "\\adminlist.txt"), copy.admins);
    EXPECT_EQ(ReadTestFile(copy.cluster + "\\whitelist.txt"), copy.whitelist);
    EXPECT_EQ(ReadTestFile(copy.cluster + "\\blocklist.txt"), copy.blocklist);
    const std::string ini = ReadTestFile(copy.cluster + "\\cluster.ini");
    EXPECT_NE(ini.find("cluster_password = \r\nwhitelist_slots = 2\r\n"), std::string::npos) << ini;
  }

  // Without the options, the lists and the places stay as they are.
  const std::string clusterIni = ReadTestFile(server + "\\cluster.ini");
  ASSERT_EQ(RunCli(run, {"generate", "--name", "Renamed"}).exitCode, 0);
  EXPECT_EQ(ReadTestFile(server + "\\blocklist.txt"), "KU_cheater\nKU_troll\n");
  EXPECT_NE(ReadTestFile(server + "\\cluster.ini").find("whitelist_slots = 2\r\n"),
            std::string::npos);
  EXPECT_NE(clusterIni, ReadTestFile(server + "\\cluster.ini"));
  const ProcessResult players = RunCli(run, {"players"});
  EXPECT_EQ(players.out, Utf8(u8"admin\tKU_Admin1\nadmin\tKU_Admin2\nwhitelist\t好友小王\t"
                              u8"not-an-id\nwhitelist\tKU_friend\nwhitelist\tKU_new\n"
                              u8"blocklist\tKU_cheater\nblocklist\tKU_troll\n"));
}

}  // namespace

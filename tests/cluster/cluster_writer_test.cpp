#include "cluster/cluster_writer.h"

#include <gtest/gtest.h>

#include "cluster/cluster_key.h"
#include "cluster/cluster_texts.h"
#include "cluster/program_settings.h"
#include "tests/support/expected_cluster.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "platform/native_paths.h"
#endif

namespace {

std::string Utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

const Text kWriterKey = "qwertyuiopasdf";

class ClusterWriterTest : public ::testing::Test {
 protected:
  // Writes the cluster over what the folder holds, as a generation does.
  ClusterFolderResult Write(const ClusterForm& form) {
    const Text folder = temp_ / "MyDediServer";
    LuaJobClient reader(TestReader());
    return WriteClusterFiles(
        ClusterFiles(form, kWriterKey, {}, {}, ReadOwnerCluster(folder, reader).files, reader),
        folder);
  }
  Text Cluster(const Text& file) const { return temp_ / ("MyDediServer\\" + file); }
  TempFolder temp_;
};

TEST_F(ClusterWriterTest, AllEmptyFormFiles) {
  ASSERT_TRUE(Write(ClusterForm()).AllWritten());
  EXPECT_EQ(ReadTestFile(Cluster("cluster_token.txt")), "");
  EXPECT_EQ(ReadTestFile(Cluster("Master\\modoverrides.lua")), "return {\r\n\r\n  }");
  EXPECT_EQ(ReadTestFile(Cluster("Caves\\modoverrides.lua")), "return {\r\n\r\n  }");
  const std::string ini = ReadTestFile(Cluster("cluster.ini"));
  EXPECT_NE(ini.find(Utf8(u8"\r\ncluster_name = 饥荒小队\r\n")), std::string::npos);
  EXPECT_NE(ini.find("\xE9\xA5\xA5\xE8\x8D\x92\xE5\xB0\x8F\xE9\x98\x9F"), std::string::npos);
  EXPECT_NE(ini.find("\r\ncluster_key = qwertyuiopasdf\r\n"), std::string::npos);
  EXPECT_EQ(ReadTestFile(Cluster("Master\\server.ini")).size(), 120u);
  EXPECT_EQ(ReadTestFile(Cluster("Caves\\server.ini")).size(), 134u);
  EXPECT_EQ(ReadTestFile(Cluster("Caves\\worldgenoverride.lua")).size(), 65u);
  // The shard texts are the same for every form.
  for (const char* file :
       {"Master\\server.ini", "Caves\\server.ini", "Caves\\worldgenoverride.lua"}) {
    EXPECT_EQ(ReadTestFile(Cluster(file)), ExpectedClusterBytes(file)) << file;
  }
}

TEST_F(ClusterWriterTest, FullChineseFormIsUtf8WithoutBom) {
  ClusterForm form;
  form.clusterToken = "pds-g^KU_abc=";
  form.modKeys.push_back("workshop-1");
  form.modKeys.push_back("模组");
  form.clusterName = "我的服务器";
  form.clusterDescription = "一起玩";
  form.clusterPassword = "密码";
  form.maxPlayers = 24;
  form.pvp = true;
  form.consoleEnabled = true;
  form.gameMode = 3;
  const ClusterFolderResult result = Write(form);
  ASSERT_TRUE(result.AllWritten());
  EXPECT_EQ(ReadTestFile(Cluster("cluster_token.txt")), "pds-g^KU_abc=");
  EXPECT_EQ(ReadTestFile(Cluster("cluster.ini")),
            Utf8(u8"[GAMEPLAY]\r\ngame_mode = endless\r\nmax_players = 24\r\npvp = true\r\n"
                 u8"pause_when_empty = true\r\n\r\n[NETWORK]\r\ncluster_description = 一起玩\r\n"
                 u8"cluster_name = 我的服务器\r\ncluster_intention = cooperative\r\n"
                 u8"cluster_password = 密码\r\n\r\n[MISC]\r\nconsole_enabled = true\r\n\r\n"
                 u8"[SHARD]\r\nshard_enabled = true\r\nbind_ip = 127.0.0.1\r\n"
                 u8"master_ip = 127.0.0.1\r\nmaster_port = 10889\r\n"
                 u8"cluster_key = qwertyuiopasdf\r\n"));
  const std::string overrides = Utf8(
      u8"return {\r\n  [\"workshop-1\"]={enabled=true},\r\n  [\"模组\"]={enabled=true},\r\n  }");
  EXPECT_EQ(ReadTestFile(Cluster("Master\\modoverrides.lua")), overrides);
  EXPECT_EQ(ReadTestFile(Cluster("Caves\\modoverrides.lua")), overrides);
}

TEST_F(ClusterWriterTest, SecondCallRewritesAndKeepsOtherFiles) {
  ClusterForm first;
  first.clusterName = "first";
  ASSERT_TRUE(Write(first).AllWritten());
  WriteTestFile(Cluster("Master\\save\\session.bin"), "keep me");
  ClusterForm second;
  second.clusterName = "second";
  ASSERT_TRUE(Write(second).AllWritten());
  EXPECT_NE(ReadTestFile(Cluster("cluster.ini")).find("cluster_name = second\r\n"),
            std::string::npos);
  EXPECT_EQ(ReadTestFile(Cluster("Master\\save\\session.bin")), "keep me");
}

TEST_F(ClusterWriterTest, ReportsEveryFailedFolderAndFile) {
  // A file where the Caves folder must go: the folder and its three files fail for that reason,
  // and no file of the cluster is written.
  WriteTestFile(Cluster("Caves"), "in the way");
  const ClusterFolderResult result = Write(ClusterForm());
  EXPECT_FALSE(result.AllWritten());
  const FileFault inTheWay = FileFault::NotAFolder;
  EXPECT_EQ(result.failed,
            (std::vector<FileFailure>{{Cluster("Caves"), inTheWay},
                                      {Cluster("Caves\\modoverrides.lua"), inTheWay},
                                      {Cluster("Caves\\server.ini"), inTheWay},
                                      {Cluster("Caves\\worldgenoverride.lua"), inTheWay}}));
  EXPECT_TRUE(result.notRestored.empty());
  EXPECT_EQ(ReadTestFile(Cluster("Master\\server.ini")), "<missing>");
  EXPECT_EQ(ReadTestFile(Cluster("cluster.ini")), "<missing>");
}

#ifndef _WIN32
TEST_F(ClusterWriterTest, TokenFileIsPrivate) {
  ClusterForm form;
  form.clusterToken = "secret";
  ASSERT_TRUE(Write(form).AllWritten());
  struct stat info {};
  ASSERT_EQ(stat(platform::NativePath(Cluster("cluster_token.txt")).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}
#endif

TEST(ClusterKeyTest, FreshKeysAreFourteenLettersEachTime) {
  const Text first = FreshClusterKey();
  const Text second = FreshClusterKey();
  ASSERT_EQ(TextLength(first), 14);
  for (char c : first) EXPECT_TRUE(c >= 'a' && c <= 'z') << first;
  EXPECT_NE(first, second) << "each generation gets its own key";
}

TEST(SettingsFileTest, SavedSettingsBesideTheProgramAreReadNeverWritten) {
  TempFolder temp;
  EXPECT_EQ(SavedSetting(ProgramFoldersIn(temp.Path()), kClusterKeyKey), "");
  EXPECT_FALSE(TestPathExists(temp / "tamberlode.ini"));
  WriteTestFile(temp / "tamberlode.ini",
                "[1]\r\n1=C:\\client\r\nClusterKey=mysharedclusterkey\r\n");
  EXPECT_EQ(SettingsFileRead(ProgramFoldersIn(temp.Path())), temp / "tamberlode.ini");
  EXPECT_EQ(SavedSetting(ProgramFoldersIn(temp.Path()), kClusterKeyKey), "mysharedclusterkey");
  EXPECT_EQ(SavedSetting(ProgramFoldersIn(temp.Path()), kClientRootKey), "C:\\client");
  EXPECT_EQ(SavedSetting(ProgramFoldersIn(temp.Path()), kServerRootKey), "");
  EXPECT_EQ(ReadTestFile(temp / "tamberlode.ini"),
            "[1]\r\n1=C:\\client\r\nClusterKey=mysharedclusterkey\r\n");
}

}  // namespace

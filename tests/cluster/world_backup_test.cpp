// Backups of the server's copy of the cluster: what goes into the archive and what does not, the
// names, the number kept, and the backup a generation makes before it changes a world's cluster.
#include "cluster/world_backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "platform/zip_archive.h"
#include "tests/support/faults.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

// A small world of both shards: the cluster's files, snapshots with their .meta, a player's file,
// a newest snapshot of zero bytes (as a forced stop leaves it), and logs that are no part of it.
const std::map<std::string, std::string> kWorldFiles = {
    {"cluster.ini", "[GAMEPLAY]\ngame_mode = survival\n\n[SHARD]\ncluster_key = abc\n"},
    {"cluster_token.txt", "pds-g^KU_token^abc="},
    {"adminlist.txt", "KU_Admin001\n"},
    {"blocklist.txt", ""},
    {"Master/server.ini", "[SHARD]\nis_master = true\n"},
    {"Master/modoverrides.lua", "return {}\n"},
    {"Master/leveldataoverride.lua", "return { id = \"SURVIVAL_TOGETHER\" }\n"},
    {"Master/save/shardindex", "return { session_id = \"0123456789ABCDEF\" }"},
    {"Master/save/session/0123456789ABCDEF/0000000002", std::string("KLEI     1\0\x01\xff", 13)},
    {"Master/save/session/0123456789ABCDEF/0000000002.meta",
     "return { clock = { cycles = 4 }, seasons = { season = \"autumn\" } }"},
    {"Master/save/session/0123456789ABCDEF/0000000003", ""},
    {"Master/save/session/0123456789ABCDEF/0000000003.meta",
     "return { clock = { cycles = 5 }, seasons = { season = \"autumn\" } }"},
    {"Master/save/session/0123456789ABCDEF/A7ABCDEF/0000000003", "player KU_Player1"},
    {"Caves/server.ini", "[SHARD]\nis_master = false\nname = Caves\n"},
    {"Caves/worldgenoverride.lua", "return { override_enabled = true, preset = \"DST_CAVE\" }\n"},
    {"Caves/save/shardindex", "return { session_id = \"FEDCBA9876543210\" }"},
    {"Caves/save/session/FEDCBA9876543210/0000000001", "caves world"},
    {"Caves/save/session/FEDCBA9876543210/0000000001.meta",
     "return { clock = { cycles = 0 }, seasons = { season = \"autumn\" } }"},
};
const std::vector<std::string> kWorldFolders = {
    "Master/save/",
    "Master/save/session/",
    "Master/save/session/0123456789ABCDEF/",
    "Master/save/session/0123456789ABCDEF/A7ABCDEF/",
    "Caves/save/",
    "Caves/save/session/",
    "Caves/save/session/FEDCBA9876543210/",
};
// Beside the world and never in its backup.
const std::map<std::string, std::string> kNotWorld = {
    {"Master/server_log.txt", "log"},
    {"Master/backup/server_log/server_log_2026-12-01-10-00-00.txt", "old log"},
    {"Caves/server_chat_log.txt", "chat"},
    {"notes.txt", "the owner's notes"},
};

Text Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

void WriteWorld(const Text& cluster) {
  for (const auto& files : {kWorldFiles, kNotWorld}) {
    for (const auto& [path, bytes] : files)
      WriteTestFile(cluster + "\\" + Backslashed(path), bytes);
  }
}

// The archive's files by name with their bytes, and its folders.
struct Unzipped {
  std::map<std::string, std::string> files;
  std::vector<std::string> folders;
};

Unzipped Unzip(const Text& archivePath) {
  ZipArchive archive;
  EXPECT_EQ(archive.Open(archivePath), ZipFault::None);
  Unzipped unzipped;
  for (const std::string& name : archive.Members()) {
    if (!name.empty() && name.back() == '/') {
      unzipped.folders.push_back(name);
      continue;
    }
    Bytes bytes;
    EXPECT_EQ(archive.Read(name, bytes), ZipFault::None) << name;
    unzipped.files[name] = bytes.data;
  }
  return unzipped;
}

#ifndef _WIN32
// Bytes deflate cannot shrink much: a linear congruential sequence's high bytes.
std::string Incompressible(size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}
#endif

// 2026-12-18 13:05:09 on the machine's clock.
std::time_t FixedTime() {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  time.tm_mon = 11;
  time.tm_mday = 18;
  time.tm_hour = 13;
  time.tm_min = 5;
  time.tm_sec = 9;
  time.tm_isdst = -1;
  return std::mktime(&time);
}

class WorldBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    request_.serverRoot = temp_ / "server";
    request_.cluster = temp_ / "documents\\MyDediServer";
    request_.backupsFolder = temp_ / "run\\backups";
    request_.clock = FixedTime;
    request_.runningShards = [](const Text&) { return std::vector<RunningShard>(); };
    WriteWorld(request_.cluster);
  }

  TempFolder temp_;
  BackupRequest request_;
};

TEST_F(WorldBackupTest, HoldsTheWholeWorldAndNothingElse) {
  const std::map<std::string, std::string> before = TreeSnapshot(request_.cluster);
  const BackupReport report = MakeBackup(request_);
  ASSERT_EQ(report.outcome, BackupOutcome::Made);
  EXPECT_EQ(report.archive, temp_ / "run\\backups\\MyDediServer_20261218-130509.zip");
  const Unzipped unzipped = Unzip(report.archive);
  EXPECT_EQ(unzipped.files, kWorldFiles);
  EXPECT_EQ(unzipped.folders, kWorldFolders);
  EXPECT_EQ(TreeSnapshot(request_.cluster), before) << "the cluster is only read";
  EXPECT_TRUE(TemporaryFilesUnder(request_.backupsFolder).empty());
  EXPECT_EQ(BackupMessage(report),
            "已备份世界：" + temp_.Shown("run/backups/MyDediServer_20261218-130509.zip"));
}

TEST_F(WorldBackupTest, RefusedWhileTheServerRunsTheCluster) {
  request_.runningShards = [](const Text&) { return std::vector<RunningShard>{{"Master", 77}}; };
  const BackupReport report = MakeBackup(request_);
  EXPECT_EQ(report.outcome, BackupOutcome::ServerRunning);
  EXPECT_FALSE(TestPathExists(request_.backupsFolder));
  EXPECT_EQ(BackupMessage(report),
            "专用服务器正在运行存档 MyDediServer：分片 Master（进程 77）。\r\n"
            "服务器运行时世界随时在写入，备份会新旧混杂。请先停止服务器（在控制台输入 "
            "c_shutdown()，它会先保存再退出），然后再备份。");
}

TEST_F(WorldBackupTest, OnlyTheOldestOfItsOwnBackupsBeyondThoseKeptAreRemoved) {
  const char* own[] = {"MyDediServer_20250101-000000.zip", "MyDediServer_20250101-000000-2.zip",
                       "MyDediServer_20240607-080910.zip", "MyDediServer_20261218-130509.zip"};
  const char* foreign[] = {"MyDediServer_notes.zip", "MyDediServer_20200101-000000.zip.txt",
                           "mine.zip", "MyDediServer_2020101-000000.zip"};
  for (const char* name : own) WriteTestFile(request_.backupsFolder + "\\" + name, "old");
  for (const char* name : foreign) WriteTestFile(request_.backupsFolder + "\\" + name, "theirs");
  // A folder of the same shape is no backup of the program's.
  MakeTestFolders(request_.backupsFolder + "\\MyDediServer_20000101-000000.zip");
  request_.kept = 3;

  const BackupReport report = MakeBackup(request_);
  ASSERT_EQ(report.outcome, BackupOutcome::Made);
  EXPECT_EQ(report.archive, temp_ / "run\\backups\\MyDediServer_20261218-130509-2.zip")
      << "a second backup within a second gets a name of its own";
  EXPECT_EQ(
      BackupNames(request_.backupsFolder),
      (std::vector<Text>{"MyDediServer_20250101-000000-2.zip", "MyDediServer_20261218-130509.zip",
                         "MyDediServer_20261218-130509-2.zip"}));
  EXPECT_EQ(report.pruned,
            (std::vector<Text>{temp_ / "run\\backups\\MyDediServer_20240607-080910.zip",
                               temp_ / "run\\backups\\MyDediServer_20250101-000000.zip"}));
  for (const char* name : foreign) {
    EXPECT_EQ(ReadTestFile(request_.backupsFolder + "\\" + name), "theirs") << name;
  }
  EXPECT_TRUE(TestPathExists(request_.backupsFolder + "\\MyDediServer_20000101-000000.zip"));
}

TEST(BackupNames, OnlyTheProgramsOwnNames) {
  const struct {
    const char* name;
    bool own;
  } cases[] = {
      {"MyDediServer_20261218-130509.zip", true},
      {"MyDediServer_20261218-130509-2.zip", true},
      {"MyDediServer_20261218-130509-99.zip", true},
      {"MyDediServer_20261218-130509-1.zip", false},
      {"MyDediServer_20261218-130509-100.zip", false},
      {"MyDediServer_20261218_130509.zip", false},
      {"MyDediServer_2026121a-130509.zip", false},
      {"mydediserver_20261218-130509.zip", false},
      {"MyDediServer_20261218-130509.ZIP", false},
      {"MyDediServer_20261218-130509.zip.tmp", false},
      {"MyDediServer_20261218-1305.zip", false},
      {"MyDediServer_.zip", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBackupName(c.name), c.own) << c.name;
}

TEST(BackupNames, TheNumberKeptIsOneToNinetyNine) {
  const struct {
    const char* setting;
    int kept;
  } cases[] = {{"", 10},    {"1", 1},   {"5", 5},    {"99", 99}, {"0", 10},
               {"100", 10}, {"-3", 10}, {"ten", 10}, {" 7", 10}, {"07", 7}};
  for (const auto& c : cases) EXPECT_EQ(KeptBackupsOf(c.setting), c.kept) << c.setting;
}

#ifndef _WIN32
TEST_F(WorldBackupTest, AFullDiskLeavesNoPartOfTheArchive) {
  // Larger than the limit, so the archive cannot be finished.
  WriteTestFile(request_.cluster + "\\Master\\save\\session\\0123456789ABCDEF\\0000000004",
                Incompressible(256 * 1024));
  BackupReport report;
  {
    FileSizeLimit full(16 * 1024);
    report = MakeBackup(request_);
  }
  EXPECT_EQ(report.outcome, BackupOutcome::Failed);
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_EQ(report.failed[0].fault, FileFault::DiskFull);
  EXPECT_TRUE(TreeSnapshot(request_.backupsFolder).empty()) << "no partial file is left";
  EXPECT_EQ(BackupMessage(report).substr(0, BackupMessage(report).find("：")),
            "备份世界失败，没有留下不完整的备份文件");
}
#endif

// A generation into a server copy that has a world.
class BackupBeforeGenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    request_.clientRoot = temp_ / "client";
    request_.serverRoot = temp_ / "server";
    request_.runFolder = temp_ / "run";
    request_.reader = TestReader();
    request_.clusterKey = "abcdefghijklmn";
    request_.serverCluster = temp_ / "documents\\MyDediServer";
    request_.backupsFolder = temp_ / "run\\backups";
    request_.runningShards = [](const Text&) { return std::vector<RunningShard>(); };
    request_.form.clusterName = "world";
    MakeTestFolders(request_.clientRoot + "\\mods");
  }

  TempFolder temp_;
  GenerateRequest request_;
};

TEST_F(BackupBeforeGenerateTest, AChangeToAWorldsClusterIsBackedUpFirst) {
  WriteWorld(request_.serverCluster);
  const GenerateReport report = Generate(request_);
  ASSERT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten);
  const std::vector<Text> names = BackupNames(request_.backupsFolder);
  ASSERT_EQ(names.size(), 1u);
  // The world as it was before the generation changed its files.
  EXPECT_EQ(Unzip(request_.backupsFolder + "\\" + names[0]).files, kWorldFiles);
  EXPECT_NE(ReadTestFile(request_.serverCluster + "\\cluster.ini"), kWorldFiles.at("cluster.ini"));
  const std::vector<Text> messages = GenerateMessages(report);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\r\n生成前已备份世界：" + temp_.Shown("run/backups/" + names[0])),
            Text::npos);

  // Nothing to change: no second backup.
  EXPECT_EQ(Generate(request_).outcome, GenerateOutcome::ServerCopyWritten);
  EXPECT_EQ(BackupNames(request_.backupsFolder), names);
}

TEST_F(BackupBeforeGenerateTest, NoBackupWithoutAWorldOrWhenNoneIsWanted) {
  const struct {
    const char* what;
    bool world;
    bool wanted;
  } cases[] = {{"a cluster without save", false, true}, {"--no-backup", true, false}};
  for (const auto& c : cases) {
    RemoveTestTree(temp_ / "documents");
    RemoveTestTree(request_.backupsFolder);
    WriteWorld(request_.serverCluster);
    if (!c.world) {
      RemoveTestTree(request_.serverCluster + "\\Master\\save");
      RemoveTestTree(request_.serverCluster + "\\Caves\\save");
    }
    GenerateRequest request = request_;
    if (!c.wanted) request.backupsFolder.clear();
    EXPECT_EQ(Generate(request).outcome, GenerateOutcome::ServerCopyWritten) << c.what;
    EXPECT_FALSE(TestPathExists(request_.backupsFolder)) << c.what;
    EXPECT_NE(ReadTestFile(request_.serverCluster + "\\cluster.ini"), kWorldFiles.at("cluster.ini"))
        << c.what;
  }
}

#ifndef _WIN32
TEST_F(BackupBeforeGenerateTest, AFailedBackupStopsTheGenerationWithNothingWritten) {
  WriteWorld(request_.serverCluster);
  WriteTestFile(request_.serverCluster + "\\Master\\save\\session\\0123456789ABCDEF\\0000000004",
                Incompressible(256 * 1024));
  WriteTestFile(request_.clientRoot + "\\mods\\workshop-1\\modinfo.lua", "name = \"One\"\n");
  request_.form.modKeys.push_back("workshop-1");
  const std::map<std::string, std::string> before = TreeSnapshot(request_.serverCluster);
  GenerateReport report;
  {
    FileSizeLimit full(16 * 1024);
    report = Generate(request_);
  }
  EXPECT_EQ(report.outcome, GenerateOutcome::BackupFailed);
  EXPECT_FALSE(Succeeded(report));
  EXPECT_EQ(TreeSnapshot(request_.serverCluster), before);
  EXPECT_FALSE(TestPathExists(request_.serverRoot + "\\mods\\workshop-1"));
  EXPECT_FALSE(TestPathExists(request_.runFolder + "\\MyDediServer"));
  EXPECT_TRUE(TreeSnapshot(request_.backupsFolder).empty());
  const std::vector<Text> messages = GenerateMessages(report);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].substr(0, messages[0].find("\r\n")),
            "生成前备份世界失败，没有留下不完整的备份文件；为了不丢失世界，没有生成存档，没有复制"
            "或写入任何文件：");
  EXPECT_NE(messages[0].find("磁盘已满"), Text::npos);
}
#endif

}  // namespace

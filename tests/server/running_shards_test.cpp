// Which processes count as the dedicated server running the cluster: the rule over rows of a
// process list.
#include "server/running_shards.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// Failures show the shard and the process.
void PrintTo(const RunningShard& shard, std::ostream* out) {
  *out << "{" << shard.shard << ", " << shard.processId << "}";
}

namespace {

using Arguments = std::optional<std::vector<Text>>;

#ifdef _WIN32
const Text kRoot = "C:\\Games\\饥荒服务器";
const Text kRootInOtherCase = "c:\\GAMES\\饥荒服务器";
const Text kExe = ".exe";
const bool kIgnoresCase = true;
#else
const Text kRoot = "\\home\\ana\\饥荒服务器";
const Text kRootInOtherCase = "\\HOME\\ana\\饥荒服务器";
const Text kExe = "";
const bool kIgnoresCase = false;
#endif
const Text kServer32 = "dontstarve_dedicated_server_nullrenderer";
const Text kServer64 = "dontstarve_dedicated_server_nullrenderer_x64";
const std::vector<Text> kCaves = {"-console", "-cluster", "MyDediServer", "-shard", "Caves"};

struct RowCase {
  const char* what;
  Text executable;
  Arguments arguments;
  std::optional<Text> shard;  // none: the process does not count
};

const RowCase kRows[] = {
    {"64-bit server in bin64", kRoot + "\\bin64\\" + kServer64 + kExe, kCaves, "Caves"},
    {"32-bit server in bin", kRoot + "\\bin\\" + kServer32 + kExe,
     std::vector<Text>{"-cluster", "MyDediServer", "-shard", "Master"}, "Master"},
    {"64-bit name in bin", kRoot + "\\bin\\" + kServer64 + kExe, kCaves, "Caves"},
    {"shard named as given", kRoot + "\\bin64\\" + kServer64 + kExe,
     std::vector<Text>{"-shard", "洞穴二", "-cluster", "MyDediServer"}, "洞穴二"},
    {"no -shard: the game's Master", kRoot + "\\bin64\\" + kServer64 + kExe,
     std::vector<Text>{"-cluster", "MyDediServer"}, "Master"},
    {"arguments unreadable: counts on this root", kRoot + "\\bin64\\" + kServer64 + kExe,
     std::nullopt, ""},
    {"another cluster", kRoot + "\\bin64\\" + kServer64 + kExe,
     std::vector<Text>{"-cluster", "Other", "-shard", "Caves"}, std::nullopt},
    {"no -cluster: the game's Cluster_1", kRoot + "\\bin64\\" + kServer64 + kExe,
     std::vector<Text>{"-console", "-shard", "Master"}, std::nullopt},
    {"-cluster without a value", kRoot + "\\bin64\\" + kServer64 + kExe,
     std::vector<Text>{"-shard", "Master", "-cluster"}, std::nullopt},
    {"no arguments at all", kRoot + "\\bin64\\" + kServer64 + kExe, std::vector<Text>{},
     std::nullopt},
    {"another root", kRoot + "2\\bin64\\" + kServer64 + kExe, kCaves, std::nullopt},
    {"a folder inside the root", kRoot + "\\old\\bin64\\" + kServer64 + kExe, kCaves, std::nullopt},
    {"directly in the root", kRoot + "\\" + kServer64 + kExe, kCaves, std::nullopt},
    {"another program folder", kRoot + "\\bin32\\" + kServer64 + kExe, kCaves, std::nullopt},
    {"a name that contains the server's", kRoot + "\\bin64\\" + kServer64 + "_backup" + kExe,
     kCaves, std::nullopt},
    {"a name that ends in the server's", kRoot + "\\bin64\\my_" + kServer32 + kExe, kCaves,
     std::nullopt},
    {"another program with the cluster's arguments", kRoot + "\\bin64\\lua" + kExe, kCaves,
     std::nullopt},
#ifdef _WIN32
    {"no .exe on Windows", kRoot + "\\bin64\\" + kServer64, kCaves, std::nullopt},
    {"\"/\" separators", "C:/Games/饥荒服务器/bin64/" + kServer64 + kExe, kCaves, "Caves"},
#else
    {".exe on Linux", kRoot + "\\bin64\\" + kServer64 + ".exe", kCaves, std::nullopt},
#endif
    {"path in other letter case",
     kRootInOtherCase + "\\BIN64\\DontStarve_Dedicated_Server_NullRenderer_x64" +
         (kIgnoresCase ? ".EXE" : ""),
     kCaves, kIgnoresCase ? std::optional<Text>("Caves") : std::nullopt},
    {"cluster in other letter case", kRoot + "\\bin64\\" + kServer64 + kExe,
     std::vector<Text>{"-cluster", "mydediserver", "-shard", "Caves"},
     kIgnoresCase ? std::optional<Text>("Caves") : std::nullopt},
};

TEST(RunningShardsTest, EachProcessCountsByItsExecutableFolderAndCommandLine) {
  for (const RowCase& row : kRows) {
    SCOPED_TRACE(row.what);
    const std::vector<RunningShard> shards =
        RunningShardsIn({{4242, row.executable, row.arguments}}, {kRoot}, "MyDediServer");
    if (row.shard) {
      EXPECT_EQ(shards, (std::vector<RunningShard>{{*row.shard, 4242}}));
    } else {
      EXPECT_EQ(shards, std::vector<RunningShard>{});
    }
  }
}

TEST(RunningShardsTest, EveryShardOfTheClusterIsToldInTheProcessesOrder) {
  const std::vector<platform::ProcessRow> processes = {
      {1, kRoot + "\\bin\\" + kServer32 + kExe,
       std::vector<Text>{"-cluster", "MyDediServer", "-shard", "Master"}},
      {7, kRoot + "\\bin64\\lua" + kExe, kCaves},
      {12, kRoot + "\\bin64\\" + kServer64 + kExe,
       std::vector<Text>{"-cluster", "Cluster_2", "-shard", "Caves"}},
      {30, kRoot + "\\bin64\\" + kServer64 + kExe, kCaves},
  };
  EXPECT_EQ(RunningShardsIn(processes, {kRoot}, "MyDediServer"),
            (std::vector<RunningShard>{{"Master", 1}, {"Caves", 30}}));
  EXPECT_EQ(RunningShardsIn(processes, {kRoot}, "Cluster_2"),
            (std::vector<RunningShard>{{"Caves", 12}}));
  EXPECT_EQ(RunningShardsIn({}, {kRoot}, "MyDediServer"), std::vector<RunningShard>{});
}

TEST(RunningShardsTest, TheRootCountsInEachFormItIsGiven) {
  const std::vector<platform::ProcessRow> processes = {
      {5, "\\mnt\\games\\dst\\bin64\\" + kServer64 + kExe, kCaves}};
  const struct {
    const char* what;
    std::vector<Text> roots;
    bool counts;
  } cases[] = {
      {"the linked form", {kRoot, "\\mnt\\games\\dst"}, true},
      {"with a separator at the end", {"\\mnt\\games\\dst\\"}, true},
      {"as given only", {kRoot}, false},
      {"an empty form", {Text(), kRoot}, false},
      {"no form", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<RunningShard> expected =
        c.counts ? std::vector<RunningShard>{{"Caves", 5}} : std::vector<RunningShard>{};
    EXPECT_EQ(RunningShardsIn(processes, c.roots, "MyDediServer"), expected);
  }
}

TEST(RunningShardsTest, AnEmptyServerRootHasNoServer) {
  EXPECT_EQ(RunningShards(Text(), "MyDediServer"), std::vector<RunningShard>{});
}

}  // namespace

// What the owner set by hand in a cluster stays there through the next generation, in the copy
// beside the program and in the server's copy alike, each shard with its own files; a file that
// cannot be read as the game reads it stops the generation before anything is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/remembered_cluster.h"
#include "tests/support/expected_cluster.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::string_literals;

const std::string kClusterIni =
    "[GAMEPLAY]\r\ngame_mode = survival\r\nmax_players = 12\r\npvp = false\r\n"
    "pause_when_empty = true\r\n\r\n[NETWORK]\r\ncluster_description = This server is super "
    "duper!\r\ncluster_name = Server\r\ncluster_intention = cooperative\r\ncluster_password = "
    "\r\n\r\n[MISC]\r\nconsole_enabled = false\r\n\r\n[SHARD]\r\nshard_enabled = true\r\n"
    "bind_ip = 127.0.0.1\r\nmaster_ip = 127.0.0.1\r\nmaster_port = 10889\r\n"
    "cluster_key = abcdefghijklmn\r\n";
const std::string kMasterServerIni =
    "\n[NETWORK]\nserver_port = 11000\n\n[SHARD]\nis_master = true\n\n[STEAM]\n"
    "master_server_port = 27018\nauthentication_port = 8768\n";
const std::string kCavesWorldgen =
    "return {\n    override_enabled = true,\n    preset = \"DST_CAVE\",\n}\n";

// The text with one piece replaced; the piece must be there.
std::string Replaced(const std::string& text, const std::string& piece, const std::string& by) {
  const size_t at = text.find(piece);
  EXPECT_NE(at, std::string::npos) << piece;
  return at == std::string::npos ? text : text.substr(0, at) + by + text.substr(at + piece.size());
}

class OwnerEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* mod : {"workshop-1", "workshop-2"}) {
      WriteTestFile(temp_ / ("client\\mods\\" + Text(mod) + "\\modinfo.lua"),
                    "name = \"M\" all_clients_require_mod = true");
    }
    MakeTestFolders(temp_ / "server\\mods");
    // The program's own folder is there, as with a program started from it.
    MakeTestFolders(temp_ / "run");
  }

  Text Local() const { return temp_ / "run\\MyDediServer"; }
  Text Server() const { return temp_ / "home\\MyDediServer"; }

  // workshop-1 ticked of the two listed mods, the name "Server", the rest untouched.
  GenerateRequest Request() const {
    GenerateRequest request;
    request.reader = TestReader();
    request.form.modKeys.push_back("workshop-1");
    request.form.clusterName = "Server";
    request.form.maxPlayers = 12;
    for (const char* mod : {"workshop-1", "workshop-2"}) {
      ListedMod listed;
      listed.key = mod;
      listed.folder = temp_ / ("client\\mods\\" + Text(mod));
      request.listedMods.push_back(listed);
    }
    request.clientRoot = temp_ / "client";
    request.serverRoot = temp_ / "server";
    request.runFolder = temp_ / "run";
    request.clusterKey = "abcdefghijklmn";
    request.serverCluster = Server();
    return request;
  }

  TempFolder temp_;
};

struct EditCase {
  const char* what;
  Text file;           // below the cluster folder
  std::string edited;  // what the owner left there
  std::string after;   // what the next generation leaves
};

TEST_F(OwnerEditsTest, EachEditIsKeptDroppedOrAddedBackInBothCopies) {
  const std::string bindIp = "bind_ip = 127.0.0.1\r\n";
  const EditCase cases[] = {
      {"options of a ticked mod", "Master\\modoverrides.lua",
       "return {\r\n  [\"workshop-1\"]={configuration_options={lang=\"zh\",range=30},"
       "enabled=true},\r\n  }",
       "return {\r\n  [\"workshop-1\"]={configuration_options={lang=\"zh\",range=30},"
       "enabled=true},\r\n  }"},
      {"a server-side mod the list does not show, written by hand", "Master\\modoverrides.lua",
       "return {\n  [\"workshop-1\"] = { enabled = true },\n  -- the server's own\n"
       "  [\"workshop-999\"] = { enabled = true, configuration_options = { [\"Draw over FoW\"] = "
       "false, x = 0.1 + 0.2 } },\n}\n",
       "return {\n  [\"workshop-1\"] = { enabled = true },\n  -- the server's own\n"
       "  [\"workshop-999\"] = { enabled = true, configuration_options = { [\"Draw over FoW\"] = "
       "false, x = 0.1 + 0.2 } },\n}\n"},
      {"an option on a listed mod that is not ticked", "Caves\\modoverrides.lua",
       "return {\r\n  [\"workshop-1\"]={enabled=true},\r\n  [\"workshop-2\"]={configuration_"
       "options={x=1},enabled=true},\r\n  }",
       "return {\r\n  [\"workshop-1\"]={enabled=true},\r\n  }"},
      {"the workshop- key of a ticked mod, switched off", "Master\\modoverrides.lua",
       "return { [\"1\"] = { enabled = false, configuration_options = { a = 1 } } }",
       "return { [\"1\"] = { enabled = true, configuration_options = { a = 1 } } }"},
      {"a key and a comment added to cluster.ini", "cluster.ini",
       Replaced(kClusterIni, "cluster_intention", "; kept\r\ntick_rate = 30\r\ncluster_intention"),
       Replaced(kClusterIni, "cluster_intention", "; kept\r\ntick_rate = 30\r\ncluster_intention")},
      {"a template value changed", "cluster.ini",
       Replaced(kClusterIni, "pause_when_empty = true", "pause_when_empty = false"),
       Replaced(kClusterIni, "pause_when_empty = true", "pause_when_empty = false")},
      {"a key the form sets, changed by hand", "cluster.ini",
       Replaced(kClusterIni, "cluster_name = Server", "cluster_name = Renamed"), kClusterIni},
      // Added after the last entry of its section.
      {"a key of the template removed", "cluster.ini", Replaced(kClusterIni, bindIp, ""),
       Replaced(kClusterIni, bindIp, "") + bindIp},
      {"LF line ends and a byte-order mark", "cluster.ini",
       "\xEF\xBB\xBF[GAMEPLAY]\ngame_mode = endless\n[NETWORK]\ncluster_name = Old\n",
       "\xEF\xBB\xBF[GAMEPLAY]\ngame_mode = survival\nmax_players = 12\npvp = false\n"
       "pause_when_empty = true\n[NETWORK]\ncluster_name = Server\n"
       "cluster_description = This server is super duper!\ncluster_intention = cooperative\n"
       "cluster_password = \n[MISC]\nconsole_enabled = false\n[SHARD]\nshard_enabled = true\n"
       "bind_ip = 127.0.0.1\nmaster_ip = 127.0.0.1\nmaster_port = 10889\n"
       "cluster_key = abcdefghijklmn\n"},
      {"the server port of a shard", "Master\\server.ini",
       Replaced(kMasterServerIni, "11000", "11011"), Replaced(kMasterServerIni, "11000", "11011")},
      {"a custom world", "Caves\\worldgenoverride.lua", "return { preset = \"DST_CAVE_PLUS\" }\n",
       "return { preset = \"DST_CAVE_PLUS\" }\n"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Succeeded(Generate(Request())));
    for (const Text& cluster : {Local(), Server()})
      WriteTestFile(cluster + "\\" + c.file, c.edited);
    const GenerateReport report = Generate(Request());
    ASSERT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten);
    for (const Text& cluster : {Local(), Server()}) {
      EXPECT_EQ(ReadTestFile(cluster + "\\" + c.file), c.after) << cluster;
    }
    // Every other file is as a generation with nothing edited leaves it.
    for (const Text& cluster : {Local(), Server()}) {
      if (c.file != "cluster.ini") {
        EXPECT_EQ(ReadTestFile(cluster + "\\cluster.ini"), kClusterIni);
      }
      if (c.file != "Caves\\worldgenoverride.lua") {
        EXPECT_EQ(ReadTestFile(cluster + "\\Caves\\worldgenoverride.lua"), kCavesWorldgen);
      }
    }
    // The next case starts from nothing.
    for (const Text& cluster : {Local(), Server()}) RemoveTestTree(cluster);
  }
}

// Each copy keeps its own files: the owner's edit in the server's copy does not reach the copy
// beside the program.
TEST_F(OwnerEditsTest, EachCopyKeepsItsOwnFiles) {
  ASSERT_TRUE(Succeeded(Generate(Request())));
  const std::string edited = Replaced(kMasterServerIni, "11000", "11011");
  WriteTestFile(Server() + "\\Master\\server.ini", edited);
  ASSERT_TRUE(Succeeded(Generate(Request())));
  EXPECT_EQ(ReadTestFile(Server() + "\\Master\\server.ini"), edited);
  EXPECT_EQ(ReadTestFile(Local() + "\\Master\\server.ini"), kMasterServerIni);
}

// With nothing edited, a first and a second generation give the bytes a generation always gave.
TEST_F(OwnerEditsTest, UntouchedClustersComeOutAsBefore) {
  GenerateRequest request = Request();
  request.form.clusterToken = "pds-g^token";
  request.form.modKeys.push_back("workshop-2");
  request.form.clusterName = "我的服务器";
  request.form.clusterPassword = "pw";
  request.form.maxPlayers = 24;
  request.form.pvp = true;
  request.form.gameMode = 2;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(Generate(request).outcome, GenerateOutcome::ServerCopyWritten);
    ExpectFullFormCluster(Local());
    ExpectFullFormCluster(Server());
  }
}

// The key of the cluster the owner runs stays, without a ClusterKey setting: the server's copy's
// first, else the local one's.
TEST_F(OwnerEditsTest, TheClusterKeysOwnKeyStays) {
  GenerateRequest request = Request();
  request.clusterKey.clear();
  ASSERT_TRUE(Succeeded(Generate(request)));
  const std::string first = ReadTestFile(Local() + "\\cluster.ini");
  WriteTestFile(Server() + "\\cluster.ini",
                Replaced(first, first.substr(first.find("cluster_key = ")),
                         "cluster_key = serverskeyserv\r\n"));
  ASSERT_TRUE(Succeeded(Generate(request)));
  for (const Text& cluster : {Local(), Server()}) {
    EXPECT_NE(ReadTestFile(cluster + "\\cluster.ini").find("cluster_key = serverskeyserv\r\n"),
              std::string::npos);
  }
}

struct UnreadableCase {
  const char* what;
  bool inServerCopy;
  Text file;
  std::string bytes;  // empty with a folder in the file's place
  Text cause;         // what the message says of it
  // What the user is told to do: a file whose text is at fault may be deleted, one that cannot
  // be opened or a list of who may play is never advised to be.
  Text remedy = "请修复它；或者删除它，下次生成时会写入新的文件。";
};

TEST_F(OwnerEditsTest, AFileThatCannotBeReadStopsEverything) {
  const UnreadableCase cases[] = {
      {"cluster.ini in code page 936", false, "cluster.ini",
       "cluster_name = \xB7\xFE\xCE\xF1\xC6\xF7\r\n", "它不是 UTF-8 编码的文本"},
      {"server.ini in UTF-16", true, "Caves\\server.ini", "\xFF\xFE[\0N\0]\0"s,
       "它不是 UTF-8 编码的文本"},
      {"modoverrides.lua with a Lua error", true, "Master\\modoverrides.lua", "return {",
       "Lua 无法运行它：modoverrides.lua:1: unexpected symbol near '<eof>'"},
      {"modoverrides.lua returning no table", false, "Caves\\modoverrides.lua", "return 1",
       "它没有返回一个表（return { ... }）"},
      {"modoverrides.lua that is empty", true, "Caves\\modoverrides.lua", " ",
       "它没有返回一个表（return { ... }）"},
      {"a folder in place of cluster.ini", false, "cluster.ini", "",
       "无法打开它：这里是一个同名的文件夹，挡住了要写入的文件（移走或改名这个文件夹）",
       "请排除上述问题后再试；这个文件没有被改动。"},
      // A list of who may play is never advised to be deleted: that would drop the bans the
      // server wrote there, the admins or the reserved places.
      {"blocklist.txt in UTF-16, as Notepad saves Unicode", true, "blocklist.txt",
       "\xFF\xFEK\0U\0_\0A\0"s, "它不是 UTF-8 编码的文本",
       "请用文本编辑器（如记事本）打开它，另存为 UTF-8 编码后再试，每行一个 Klei ID。不要删除它："
       "服务器封禁的玩家都记在里面，删除它会解除所有封禁。这个文件没有被改动。"},
      {"adminlist.txt in code page 936", false, "adminlist.txt", "KU_1\r\n\xB9\xDC\xC0\xED\r\n",
       "它不是 UTF-8 编码的文本",
       "请用文本编辑器（如记事本）打开它，另存为 UTF-8 编码后再试，每行一个 Klei ID。不要删除它："
       "删除后名单上的玩家就不再是管理员。这个文件没有被改动。"},
      {"whitelist.txt in code page 936", true, "whitelist.txt", "\xD5\xC5\n",
       "它不是 UTF-8 编码的文本",
       "请用文本编辑器（如记事本）打开它，另存为 UTF-8 编码后再试，每行一个 Klei ID。不要删除它："
       "删除后名单上的玩家就不再有预留的位置。这个文件没有被改动。"},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Succeeded(Generate(Request())));
    const Text path = (c.inServerCopy ? Server() : Local()) + "\\" + c.file;
    RemoveTestTree(path);
    if (c.bytes.empty()) {
      MakeTestFolders(path);
    } else {
      WriteTestFile(path, c.bytes);
    }
    GenerateRequest request = Request();
    request.form.modKeys.push_back("workshop-2");
    request.form.clusterName = "Changed";
    const auto before = TreeSnapshot(temp_.Path());
    const GenerateReport report = Generate(request);
    EXPECT_EQ(report.outcome, GenerateOutcome::UnreadableFile);
    EXPECT_EQ(TreeSnapshot(temp_.Path()), before) << "no mod copied, no file written";
    const std::vector<Text> messages = GenerateMessages(report);
    ASSERT_EQ(messages.size(), 1u);
    const Text shown = temp_.Shown((c.inServerCopy ? "home/MyDediServer/" : "run/MyDediServer/") +
                                   ReplaceSubtext(c.file, "\\", "/"));
    EXPECT_EQ(messages[0], "无法读取存档中的文件：" + shown + "\r\n" + c.cause + "。\r\n" +
                               c.remedy + "\r\n没有复制或写入任何文件。");
    for (const Text& cluster : {Local(), Server()}) RemoveTestTree(cluster);
  }
}

// Lua no owner means to write, in the owner's modoverrides.lua: each runs in the reading process
// with the limits of a mod's file, so the generation ends naming the file, writes nothing, and the
// program goes on to the next generation.
TEST_F(OwnerEditsTest, HostileLuaInTheOwnersModOverridesStopsTheGenerationNamingIt) {
  struct HostileCase {
    const char* what;
    std::string bytes;
    // Lua's own limits stop a loop or a memory bomb; on a busy machine that runs every
    // allocation through the address sanitizer the file's time may run out first.
    std::vector<UnreadableCause> causes;
  };
  const std::vector<HostileCase> cases = {
      {"an endless loop",
       "while true do end return {}",
       {UnreadableCause::LuaError, UnreadableCause::TimedOut}},
      {"a memory bomb",
       "local t = {} for i = 1, 1e9 do t[i] = {i} end return t",
       {UnreadableCause::LuaError, UnreadableCause::TimedOut}},
      // Inside the string library no limit of Lua's holds: it would backtrack for hours.
      {"a pattern that backtracks",
       "local s = (\"a\"):rep(25):find((\"a*\"):rep(12) .. \"b\") return {}",
       {UnreadableCause::TimedOut}},
      {"precompiled Lua",
       std::string("\x1BLuaQ\0\1\4\x08\4\x08\0", 12) + "return {}",
       {UnreadableCause::LuaError}},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Succeeded(Generate(Request())));
    const Text path = Local() + "\\Master\\modoverrides.lua";
    WriteTestFile(path, c.bytes);
    GenerateRequest request = Request();
    request.form.clusterName = "Changed";
    const auto before = TreeSnapshot(temp_.Path());
    const GenerateReport report = Generate(request);
    EXPECT_EQ(report.outcome, GenerateOutcome::UnreadableFile);
    ASSERT_TRUE(report.unreadable);
    EXPECT_EQ(report.unreadable->path, path);
    EXPECT_NE(std::find(c.causes.begin(), c.causes.end(), report.unreadable->cause), c.causes.end())
        << static_cast<int>(report.unreadable->cause);
    EXPECT_EQ(TreeSnapshot(temp_.Path()), before) << "no mod copied, no file written";
    const std::vector<Text> messages = GenerateMessages(report);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].rfind("无法读取存档中的文件：" +
                              temp_.Shown("run/MyDediServer/Master/modoverrides.lua") + "\r\n",
                          0),
        0u)
        << messages[0];
    for (const Text& cluster : {Local(), Server()}) RemoveTestTree(cluster);
  }
  EXPECT_TRUE(Succeeded(Generate(Request())));
}

// Every file of the owner's, each written as an owner may write it (a byte-order mark, CR LF,
// comments, odd spacing, keys the program never sets), comes back byte for byte from a generation
// of the form the cluster opens with, in both copies: each is read, remembered and merged back
// as the file it is.
TEST_F(OwnerEditsTest, EveryOwnersFileComesBackAsItWasFromTheFormItOpensWith) {
  const std::string clusterIni =
      "\xEF\xBB\xBF; the owner's notes\r\n" +
      Replaced(Replaced(Replaced(kClusterIni, "cluster_password = \r\n",
                                 "cluster_password = secret\r\nwhitelist_slots = 2\r\n"),
                        "console_enabled = false\r\n",
                        "console_enabled = true\r\nmax_snapshots = 10\r\n"),
               "game_mode = survival", "game_mode = endless");
  const std::pair<Text, std::string> files[] = {
      {"cluster_token.txt", "pds-g^KU_owner^token"},
      {"cluster.ini", clusterIni},
      {"Master\\server.ini", "; forest\n" + Replaced(kMasterServerIni, "11000", "11011")},
      {"Caves\\server.ini",
       "\xEF\xBB\xBF\r\n[NETWORK]\r\nserver_port = 11001\r\n\r\n[SHARD]\r\nis_master = false\r\n"
       "name = Caves\r\nid = 2\r\n\r\n[STEAM]\r\nmaster_server_port = 27019\r\n"
       "authentication_port = 8769\r\n"},
      {"Master\\modoverrides.lua",
       "-- my mods\nreturn {\n  [\"workshop-1\"]={ enabled = true,\n"
       "    configuration_options = { lang = \"en\" } },  -- the one I use\n"
       "  [\"workshop-999\"] = { enabled = true };\n}\n"},
      {"Caves\\modoverrides.lua",
       "\xEF\xBB\xBFreturn {\r\n\t[\"workshop-1\"] = {enabled=true}, --[[ caves ]]\r\n}\r\n"},
      {"Master\\worldgenoverride.lua",
       "-- forest\nreturn {\n  override_enabled = true,\n  overrides = { spiders   = \"rare\" },\n"
       "}\n"},
      {"Master\\leveldataoverride.lua",
       "return { id = \"SURVIVAL_TOGETHER\", overrides = { spiders = \"often\" } }\n"},
      {"Caves\\worldgenoverride.lua", "return {override_enabled=true, preset=\"DST_CAVE\"}"},
      {"Caves\\leveldataoverride.lua", "return { id = \"DST_CAVE\" }\n"},
      {"adminlist.txt", "\xEF\xBB\xBFKU_admin01\r\n\r\nnot an id\r\n"},
      {"whitelist.txt", "KU_friend1\nKU_friend2\n"},
      {"blocklist.txt", "KU_banned1\nKU_banned2"},
  };
  for (const Text& cluster : {Local(), Server()}) {
    for (const auto& [file, bytes] : files) WriteTestFile(cluster + "\\" + file, bytes);
  }
  const auto before = std::pair(TreeSnapshot(Local()), TreeSnapshot(Server()));
  ASSERT_EQ(before.first.size(), std::size(files) + 2) << "the files and the two shard folders";

  GenerateRequest request = Request();
  const RememberedCluster remembered = RememberCluster(Server(), Local(), TestReader());
  ASSERT_FALSE(remembered.unreadable);
  request.form = OpeningForm(remembered, {"workshop-1", "workshop-2"});
  const GenerateReport report = Generate(request);
  ASSERT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten);
  EXPECT_EQ(report.rewrittenFiles, std::vector<Text>{});
  EXPECT_EQ(TreeSnapshot(Local()), before.first);
  EXPECT_EQ(TreeSnapshot(Server()), before.second);
}

}  // namespace

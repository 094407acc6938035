#include "cluster/cluster_texts.h"

#include <gtest/gtest.h>

namespace {

const Text kKey = "abcdefghijklmn";

// cluster.ini of a settings record holding these form values.
Text Ini(const Text& name, const Text& description, const Text& password, std::int32_t maxPlayers,
         bool pvp, bool console, std::int32_t mode, const Text& key) {
  ClusterForm form;
  form.clusterName = name;
  form.clusterDescription = description;
  form.clusterPassword = password;
  form.maxPlayers = maxPlayers;
  form.pvp = pvp;
  form.consoleEnabled = console;
  form.gameMode = mode;
  form.modKeys.push_back("ignored");
  return BuildClusterIni(form, key);
}

Text Lines(std::initializer_list<const char*> lines, const char* end) {
  Text text;
  for (const char* line : lines) text += Text(line) + end;
  return text;
}

TEST(ClusterIni, AllEmptyForm) {
  EXPECT_EQ(Ini("", "", "", 0, false, false, 0, kKey),
            Lines({"[GAMEPLAY]",
                   "game_mode = survival",
                   "max_players = 12",
                   "pvp = false",
                   "pause_when_empty = true",
                   "",
                   "[NETWORK]",
                   "cluster_description = This server is super duper!",
                   "cluster_name = 饥荒小队",
                   "cluster_intention = cooperative",
                   "cluster_password = ",
                   "",
                   "[MISC]",
                   "console_enabled = false",
                   "",
                   "[SHARD]",
                   "shard_enabled = true",
                   "bind_ip = 127.0.0.1",
                   "master_ip = 127.0.0.1",
                   "master_port = 10889",
                   "cluster_key = abcdefghijklmn"},
                  "\r\n"));
}

TEST(ClusterIni, TemplateIs389BytesWithItsPlaceholders) {
  const Text text = ClusterIniTemplate(kKey);
  EXPECT_EQ(TextLength(text), 389);
  EXPECT_NE(FindText(text, "cluster_name = \xB7\xFE\xCE\xF1\xC6\xF7\xC3\xFB\xB3\xC6\r\n"), -1);
  EXPECT_NE(FindText(text, "console_enabled = \xBF\xD8\xD6\xC6\xCC\xA8\r\n"), -1);
  EXPECT_EQ(text.substr(text.size() - 18), "= abcdefghijklmn\r\n");
}

TEST(ClusterIni, FullFormLines) {
  const Text ini = Ini("我的服务器", "一起玩", "pw", 24, true, true, 2, kKey);
  for (const char* line :
       {"\r\ngame_mode = wilderness\r\n", "\r\nmax_players = 24\r\n", "\r\npvp = true\r\n",
        "\r\ncluster_description = 一起玩\r\n", "\r\ncluster_name = 我的服务器\r\n",
        "\r\ncluster_password = pw\r\n", "\r\nconsole_enabled = true\r\n"}) {
    EXPECT_NE(FindText(ini, line), -1) << line;
  }
}

TEST(ClusterIni, ModeWordsAndPlayerCounts) {
  const std::pair<int, const char*> modes[] = {
      {0, "survival"}, {1, "survival"}, {2, "wilderness"}, {3, "endless"}};
  for (const auto& [mode, word] : modes) {
    const Text ini = Ini("", "", "", 0, false, false, mode, kKey);
    EXPECT_NE(FindText(ini, Text("game_mode = ") + word + "\r\n"), -1) << mode;
  }
  EXPECT_NE(FindText(Ini("", "", "", 6, false, false, 0, kKey), "max_players = 6\r\n"), -1);
  EXPECT_NE(FindText(Ini("", "", "", 0, false, false, 0, kKey), "max_players = 12\r\n"), -1);
}

TEST(ClusterIni, ValuesAreNeverSearchedForPlaceholders) {
  const Text ini = Ini("人数", "含模式与对战", "服务器描述控制台", 24, false, false, 0, kKey);
  EXPECT_NE(FindText(ini, "\r\ncluster_name = 人数\r\n"), -1);
  EXPECT_NE(FindText(ini, "\r\ncluster_description = 含模式与对战\r\n"), -1);
  EXPECT_NE(FindText(ini, "\r\ncluster_password = 服务器描述控制台\r\n"), -1);
  EXPECT_NE(FindText(ini, "\r\nmax_players = 24\r\n"), -1);
  EXPECT_NE(FindText(Ini("服务器名称", "", "", 0, false, false, 0, kKey),
                     "\r\ncluster_name = 服务器名称\r\n"),
            -1);
}

// modoverrides.lua of ticked mods alone, with no owner's file, listed mods or options.
Text TickedOnly(const std::vector<Text>& keys) {
  return BuildModOverrides(keys, {}, LuaData(), {});
}

TEST(ModOverrides, EntriesAndEscaping) {
  EXPECT_EQ(TickedOnly(std::vector<Text>()), "return {\r\n\r\n  }");
  EXPECT_EQ(TextLength(TickedOnly(std::vector<Text>())), 15);
  std::vector<Text> one;
  one.push_back("workshop-123");
  EXPECT_EQ(TickedOnly(one), "return {\r\n  [\"workshop-123\"]={enabled=true},\r\n  }");
  std::vector<Text> two;
  two.push_back("a");
  two.push_back("");
  EXPECT_EQ(TickedOnly(two),
            "return {\r\n  [\"a\"]={enabled=true},\r\n  [\"\"]={enabled=true},\r\n  }");
  std::vector<Text> hostile;
  hostile.push_back("x\"]={}} os.exit() --\\\n");
  EXPECT_EQ(TickedOnly(hostile),
            "return {\r\n  [\"x\\\"]={}} os.exit() --\\\\\\010\"]={enabled=true},\r\n  }");
  // The second byte 0x5C of a character is not a backslash to escape.
  std::vector<Text> chinese;
  chinese.push_back(
      "\x95\x5C"
      "模组");
  EXPECT_EQ(TickedOnly(chinese),
            "return {\r\n  [\"\x95\x5C"
            "模组\"]={enabled=true},\r\n  }");
}

TEST(ShardTexts, ExactBytes) {
  EXPECT_EQ(MasterServerIniText(),
            Lines({"", "[NETWORK]", "server_port = 11000", "", "[SHARD]", "is_master = true", "",
                   "[STEAM]", "master_server_port = 27018", "authentication_port = 8768"},
                  "\n"));
  EXPECT_EQ(TextLength(MasterServerIniText()), 120);
  EXPECT_EQ(CavesServerIniText(),
            Lines({"", "[NETWORK]", "server_port = 11001", "", "[SHARD]", "is_master = false",
                   "name = Caves", "", "[STEAM]", "master_server_port = 27019",
                   "authentication_port = 8769"},
                  "\n"));
  EXPECT_EQ(TextLength(CavesServerIniText()), 134);
}

}  // namespace

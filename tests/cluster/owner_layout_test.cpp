// An owner's modoverrides.lua and worldgenoverride.lua keep their comments and layout through a
// generation that ticks a mod, unticks one and changes options: only the entries the program sets
// change, and each file reads back as the game reads it to exactly what was meant. A file that
// cannot be edited so is written whole, and the report names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/owner_table.h"
#include "lua/lua_sandbox.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"
#include "tests/world/world_fixture.h"

// Named, as the test files of a folder are compiled together.
namespace owner_layout_test {

const std::vector<std::string> kFrequency = {"never", "rare", "default", "often"};

struct OwnerFile {
  Text file;             // below each cluster folder
  std::string owner;     // what the owner left there (UTF-8)
  std::string after;     // what the generation leaves
  std::string intended;  // Lua that returns the data the file must hold after it
};

class OwnerLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* mod : {"workshop-1", "workshop-2", "workshop-3"}) {
      WriteTestFile(temp_ / ("client\\mods\\" + Text(mod) + "\\modinfo.lua"),
                    "name = \"M\" all_clients_require_mod = true");
    }
    MakeTestFolders(temp_ / "server\\mods");
    MakeTestFolders(temp_ / "run");
  }

  Text Local() const { return temp_ / "run\\MyDediServer"; }
  Text Server() const { return temp_ / "home\\MyDediServer"; }

  // Ticks workshop-1 (its language set to zh) and workshop-2, leaves workshop-3 unticked; sets
  // more spiders and the default autumn on Master, the caves' default weather.
  GenerateRequest Request() const {
    GenerateRequest request;
    request.reader = TestReader();
    request.form.modKeys = {"workshop-1", "workshop-2"};
    request.form.clusterName = "Server";
    request.form.maxPlayers = 12;
    for (const char* mod : {"workshop-1", "workshop-2", "workshop-3"}) {
      ListedMod listed;
      listed.key = mod;
      listed.folder = temp_ / ("client\\mods\\" + Text(mod));
      request.listedMods.push_back(listed);
    }
    request.listedMods[0].options = {{"lang", "Language", "", Str("en"), {}},
                                     {"range", "Range", "", LuaData::Number(10), {}}};
    request.form.modOptions["workshop-1"] = Strings({{"lang", Str("zh")}});
    request.worldOptions.master = {
        Option("spiders", WorldOptionKind::Worldgen, "default", kFrequency),
        Option("autumn", WorldOptionKind::Settings, "default", {"short", "default", "long"}),
    };
    request.worldOptions.caves = {
        Option("weather", WorldOptionKind::Settings, "never", kFrequency),
    };
    request.form.masterWorld = Strings({{"spiders", Str("often")}, {"autumn", Str("default")}});
    request.form.cavesWorld = Strings({{"weather", Str("never")}});
    request.clientRoot = temp_ / "client";
    request.serverRoot = temp_ / "server";
    request.runFolder = temp_ / "run";
    request.clusterKey = "abcdefghijklmn";
    request.serverCluster = Server();
    return request;
  }

  TempFolder temp_;
};

// The table a file returns, as the game reads it.
LuaData ReadBack(const std::string& bytes) {
  LuaSandbox sandbox;
  const OwnerTableRead read = ReadOwnerTable(Bytes{bytes}, sandbox);
  EXPECT_FALSE(read.problem) << bytes;
  return read.entries;
}

TEST_F(OwnerLayoutTest, CommentsAndLayoutSurviveAGeneration) {
  const OwnerFile files[] = {
      {"Master\\modoverrides.lua",
       Utf8(u8"-- 我的模组设置\n"
            u8"return {\n"
            u8"    -- 常用\n"
            u8"    [\"workshop-1\"]  =  {\n"
            u8"        enabled = true,\n"
            u8"        configuration_options = {\n"
            u8"            lang = \"en\",   -- 语言\n"
            u8"            range=30,\n"
            u8"        },\n"
            u8"    },\n"
            u8"    [\"workshop-3\"] = { enabled = true }, -- 不想要了\n"
            u8"    [\"workshop-999\"]={ enabled=true };  -- 服务器自己的\n"
            u8"}\n"),
       Utf8(u8"-- 我的模组设置\n"
            u8"return {\n"
            u8"    -- 常用\n"
            u8"    [\"workshop-1\"]  =  {\n"
            u8"        enabled = true,\n"
            u8"        configuration_options = {\n"
            u8"            lang = \"zh\",   -- 语言\n"
            u8"            range=30,\n"
            u8"        },\n"
            u8"    },\n"
            u8"    -- 不想要了\n"
            u8"    [\"workshop-999\"]={ enabled=true };  -- 服务器自己的\n"
            u8"    [\"workshop-2\"]  =  {enabled=true},\n"
            u8"}\n"),
       "return { ['workshop-1'] = { enabled = true, configuration_options = { lang = 'zh', "
       "range = 30 } }, ['workshop-2'] = { enabled = true }, ['workshop-999'] = { enabled = true "
       "} }"},
      {"Caves\\modoverrides.lua",
       Utf8(u8"--[[ 洞穴\r\n  的模组 ]]\r\n"
            u8"return {\r\n"
            u8"\t[\"workshop-3\"] = {enabled = true},\r\n"
            u8"\t[\"workshop-1\"] = {enabled = false}\r\n"
            u8"}\r\n"),
       Utf8(u8"--[[ 洞穴\r\n  的模组 ]]\r\n"
            u8"return {\r\n"
            u8"\t[\"workshop-1\"] = {enabled = true, configuration_options = {lang=\"zh\"}},\r\n"
            u8"\t[\"workshop-2\"] = {enabled=true}\r\n"
            u8"}\r\n"),
       "return { ['workshop-1'] = { enabled = true, configuration_options = { lang = 'zh' } }, "
       "['workshop-2'] = { enabled = true } }"},
      {"Master\\worldgenoverride.lua",
       Utf8(u8"-- 森林\n"
            u8"return {\n"
            u8"  override_enabled = true,\n"
            u8"  preset = \"SURVIVAL_TOGETHER\", -- 默认\n"
            u8"  overrides = {\n"
            u8"    -- 蜘蛛少一点\n"
            u8"    spiders   = \"rare\",\n"
            u8"    autumn = \"long\",\n"
            u8"  },\n"
            u8"}\n"),
       Utf8(u8"-- 森林\n"
            u8"return {\n"
            u8"  override_enabled = true,\n"
            u8"  preset = \"SURVIVAL_TOGETHER\", -- 默认\n"
            u8"  overrides = {\n"
            u8"    -- 蜘蛛少一点\n"
            u8"    spiders   = \"often\",\n"
            u8"    autumn = \"default\",\n"
            u8"  },\n"
            u8"}\n"),
       "return { override_enabled = true, preset = 'SURVIVAL_TOGETHER', overrides = { spiders = "
       "'often', autumn = 'default' } }"},
      // The overrides come through a variable: the file cannot be edited in place.
      {"Caves\\worldgenoverride.lua",
       Utf8(
           u8"-- 洞穴世界\n"
           u8"local overrides = { weather = \"often\" }\n"
           u8"return { override_enabled = false, preset = \"DST_CAVE\", overrides = overrides }\n"),
       "return {\n    override_enabled = true,\n    preset = \"DST_CAVE\",\n    overrides = {\n"
       "        weather = \"never\",\n    },\n}\n",
       "return { override_enabled = true, preset = 'DST_CAVE', overrides = { weather = 'never' } "
       "}"},
  };
  for (const Text& cluster : {Local(), Server()}) {
    for (const OwnerFile& file : files) WriteTestFile(cluster + "\\" + file.file, file.owner);
  }
  const GenerateReport report = Generate(Request());
  ASSERT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten);
  for (const Text& cluster : {Local(), Server()}) {
    for (const OwnerFile& file : files) {
      SCOPED_TRACE(Utf8(cluster + "\\" + file.file));
      const std::string written = ReadTestFile(cluster + "\\" + file.file);
      EXPECT_EQ(written, file.after);
      EXPECT_EQ(ReadBack(written), ReadBack(file.intended));
    }
  }
  const Text rewritten = "Caves/worldgenoverride.lua";
  EXPECT_EQ(report.rewrittenFiles, (std::vector<Text>{Local() + "\\Caves\\worldgenoverride.lua",
                                                      Server() + "\\Caves\\worldgenoverride.lua"}));
  EXPECT_EQ(GenerateMessages(report),
            std::vector<Text>{"创建存档完成，路径：" + temp_.Shown("home/MyDediServer") +
                              "\r\n以下文件无法在原文上只修改本程序设置的条目，已整个重写，"
                              "其中原有的注释和排版没有保留：\r\n" +
                              temp_.Shown("run/MyDediServer/" + rewritten) + "\r\n" +
                              temp_.Shown("home/MyDediServer/" + rewritten)});

  // A second generation finds nothing to change: every file stays byte for byte, and nothing is
  // rewritten now that the caves' file is the program's own.
  const GenerateReport again = Generate(Request());
  ASSERT_EQ(again.outcome, GenerateOutcome::ServerCopyWritten);
  EXPECT_TRUE(again.rewrittenFiles.empty());
  for (const Text& cluster : {Local(), Server()}) {
    for (const OwnerFile& file : files) {
      EXPECT_EQ(ReadTestFile(cluster + "\\" + file.file), file.after) << Utf8(file.file);
    }
  }
}

}  // namespace owner_layout_test

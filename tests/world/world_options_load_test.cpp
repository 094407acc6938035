// The world's options as the window and the command line load them: read in the reading process
// from the server's scripts.zip (else the client's), kept in the cache for that very zip, and a
// zip that is missing, broken or hostile named with what stopped it.
#include "world/world_options_load.h"

#include <gtest/gtest.h>

#include "tests/support/game_scripts.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"
#include "tests/world/world_fixture.h"
#include "world/world_options_job.h"

namespace {

class WorldOptionsLoadTest : public ::testing::Test {
 protected:
  WorldOptionsLoad Load() {
    return LoadWorldOptions(server.Path(), client.Path(), TestReader(), cache);
  }

  TempFolder server;
  TempFolder client;
  TempFolder data;
  Text cache = data / "run";
};

TEST_F(WorldOptionsLoadTest, TheScriptsRunOnceAndTheCacheServesTheSameZipAfterwards) {
  WriteGameScripts(server.Path());
  const WorldOptionsLoad first = Load();
  ASSERT_EQ(first.read.problem, WorldOptionsProblem::None) << Utf8(WorldOptionsProblemText(first));
  EXPECT_FALSE(first.fromCache);
  EXPECT_EQ(first.scriptsZip, server / "data\\databundles\\scripts.zip");
  ASSERT_EQ(first.read.options.master.size(), 5u);
  ASSERT_EQ(first.read.options.caves.size(), 5u);
  EXPECT_EQ(first.read.options.master[1].name, "spiders");
  EXPECT_EQ(first.read.options.master[1].label, "蜘蛛巢");
  EXPECT_EQ(first.read.options.master[1].groupLabel, "敌对生物");
  EXPECT_EQ(first.read.options.master[2].kind, WorldOptionKind::Settings);
  EXPECT_EQ(first.read.options.caves[4].defaultValue, Str("never"));
  EXPECT_EQ(first.read.options.caves[0].choices.at(0).label, "地下");

  const WorldOptionsLoad second = Load();
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.read.options, first.read.options);

  // A game update changes the zip: the scripts run again.
  Members english = GameScriptMembers();
  english.erase("scripts/languages/chinese_s.po");
  WriteGameScripts(server.Path(), english);
  const WorldOptionsLoad updated = Load();
  ASSERT_EQ(updated.read.problem, WorldOptionsProblem::None);
  EXPECT_FALSE(updated.fromCache);
  EXPECT_EQ(updated.read.options.master[1].label, "Spider Dens");
}

TEST_F(WorldOptionsLoadTest, TheClientsScriptsServeWhenTheServerHasNone) {
  WriteGameScripts(client.Path());
  const WorldOptionsLoad load = Load();
  EXPECT_EQ(load.read.problem, WorldOptionsProblem::None);
  EXPECT_EQ(load.scriptsZip, client / "data\\databundles\\scripts.zip");
}

TEST_F(WorldOptionsLoadTest, WithoutScriptsTheMessageSaysWhereItLooked) {
  const WorldOptionsLoad load = Load();
  EXPECT_NE(load.read.problem, WorldOptionsProblem::None);
  EXPECT_TRUE(load.scriptsZip.empty());
  const Text message = WorldOptionsProblemText(load);
  EXPECT_NE(message.find(server / "data\\databundles\\scripts.zip"), Text::npos);
  EXPECT_NE(message.find(client / "data\\databundles\\scripts.zip"), Text::npos);
}

TEST_F(WorldOptionsLoadTest, BrokenAndHostileZipsAreNamedWithWhatStoppedThem) {
  struct Case {
    const char* what;
    std::optional<std::string> customize;  // none: the zip is no zip at all
    WorldOptionsProblem problem;
    Text said;
  };
  const Case cases[] = {
      {"not a zip", std::nullopt, WorldOptionsProblem::Archive, "不是有效的 zip 压缩包"},
      {"an error", "error('broken on purpose')", WorldOptionsProblem::Script, "broken on purpose"},
      {"an endless loop", "while true do end", WorldOptionsProblem::Limit, "运行"},
      // Strings of a megabyte reach the memory limit in a few dozen steps, each one copy: one
      // length each, as Lua 5.1 compares long strings of one length whose sampled bytes agree.
      {"a memory bomb",
       "local s = string.rep('x', 1048576) local t = {} for i = 1, 1e9 do t[i] = s:sub(i) end",
       WorldOptionsProblem::Limit, "内存"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    if (test.customize) {
      Members members = GameScriptMembers();
      members["scripts/map/customize.lua"] = *test.customize;
      WriteGameScripts(server.Path(), members);
    } else {
      WriteTestFile(server / "data\\databundles\\scripts.zip", "PK but not really a zip");
    }
    const WorldOptionsLoad load = Load();
    EXPECT_EQ(load.read.problem, test.problem);
    const Text message = WorldOptionsProblemText(load);
    EXPECT_NE(message.find(server / "data\\databundles\\scripts.zip"), Text::npos) << Utf8(message);
    EXPECT_NE(message.find(test.said), Text::npos) << Utf8(message);
  }
}

// Work inside one of Lua's C functions escapes the scripts' limits; the reading process is
// stopped when its time is up, and the program goes on.
TEST_F(WorldOptionsLoadTest, AScriptStuckInsideLuaIsStoppedWithItsProcess) {
  Members members = GameScriptMembers();
  members["scripts/map/customize.lua"] =
      "return string.find(string.rep('a', 200000), '.-.-.-.-.-.-b')";
  const Text zip = WriteGameScripts(server.Path(), members);
  const WorldOptionsRead read =
      ReadWorldOptionsApart(TestReader(), zip, std::chrono::milliseconds(1500));
  EXPECT_EQ(read.problem, WorldOptionsProblem::TimedOut);
  // The next reading starts a process of its own.
  WriteGameScripts(server.Path());
  EXPECT_EQ(Load().read.problem, WorldOptionsProblem::None);
}

}  // namespace

#include "world/worldgen_override.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/codepage.h"
#include "mods/mod_overrides.h"
#include "tests/support/expected_cluster.h"
#include "tests/world/world_fixture.h"

namespace {

const std::vector<std::string> kFrequency = {"never", "rare", "default", "often", "always"};

const std::vector<WorldOption>& MasterOptions() {
  static const std::vector<WorldOption> options = {
      Option("spiders", WorldOptionKind::Worldgen, "default", kFrequency),
      Option("autumn", WorldOptionKind::Settings, "default",
             {"noseason", "shortseason", "default", "longseason"}),
      Option("day", WorldOptionKind::Settings, "default", {"default", "longday", "onlynight"}),
  };
  return options;
}

const std::vector<WorldOption>& CavesOptions() {
  static const std::vector<WorldOption> options = {
      Option("spiders", WorldOptionKind::Worldgen, "default", kFrequency),
      Option("wormattacks", WorldOptionKind::Settings, "default", kFrequency),
      Option("acidrain_enabled", WorldOptionKind::Settings, "always", {"none", "always"}),
  };
  return options;
}

const std::vector<WorldOption>& OptionsOf(WorldShard shard) {
  return shard == WorldShard::Master ? MasterOptions() : CavesOptions();
}

// The owner's Caves file with a key of their own, an override the program does not know, one it
// sets and one it does not, and the overrides switched off.
LuaData OwnerCaves() {
  return Strings(
      {{"override_enabled", LuaData::Boolean(false)},
       {"preset", Str("DST_CAVE")},
       {"random_set_pieces", LuaData::Table({{LuaData::Number(1), Str("Sculptures_1")}})},
       {"overrides", Strings({{"spiders", Str("often")},
                              {"custom_mod_option", LuaData::Number(3)},
                              {"wormattacks", Str("never")},
                              {"acidrain_enabled", Str("none")}})}});
}

struct WriteCase {
  const char* what;
  WorldShard shard;
  LuaData chosen;
  LuaData owner;
  LuaData levelData;
  std::optional<std::string> expected;  // none: the file is left as it is, or away
};

TEST(WorldgenOverrideTest, WritesOnlyWhatDiffersAndKeepsTheOwners) {
  const std::vector<WriteCase> cases = {
      {"Master, nothing set, no file", WorldShard::Master, LuaData(), LuaData(), LuaData(),
       std::nullopt},
      {"Master, nothing set, the owner's file", WorldShard::Master, LuaData(),
       Strings({{"override_enabled", LuaData::Boolean(true)}}), LuaData(), std::nullopt},
      {"Caves, nothing set, the owner's file", WorldShard::Caves, LuaData(), OwnerCaves(),
       LuaData(), std::nullopt},
      {"Master, only defaults set", WorldShard::Master,
       Strings({{"spiders", Str("default")}, {"autumn", Str("default")}}), LuaData(), LuaData(),
       std::nullopt},
      {"Master, two values of three differ", WorldShard::Master,
       Strings({{"spiders", Str("often")}, {"autumn", Str("default")}, {"day", Str("longday")}}),
       LuaData(), LuaData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    overrides = {\n"
       "        day = \"longday\",\n"
       "        spiders = \"often\",\n"
       "    },\n"
       "}\n"},
      {"Caves, a location default that is not \"default\"", WorldShard::Caves,
       Strings({{"spiders", Str("default")},
                {"acidrain_enabled", Str("none")},
                {"wormattacks", Str("default")}}),
       LuaData(), LuaData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    preset = \"DST_CAVE\",\n"
       "    overrides = {\n"
       "        acidrain_enabled = \"none\",\n"
       "    },\n"
       "}\n"},
      {"Caves, the owner's file", WorldShard::Caves,
       Strings({{"spiders", Str("rare")}, {"acidrain_enabled", Str("always")}}), OwnerCaves(),
       LuaData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    preset = \"DST_CAVE\",\n"
       "    random_set_pieces = {\"Sculptures_1\"},\n"
       "    overrides = {\n"
       "        custom_mod_option = 3,\n"
       "        spiders = \"rare\",\n"
       "        wormattacks = \"never\",\n"
       "    },\n"
       "}\n"},
      {"Master, the owner's file with another preset and odd keys", WorldShard::Master,
       Strings({{"day", Str("onlynight")}}),
       Strings({{"preset", Str("SURVIVAL_DEFAULT_PLUS")},
                {"overrides", Strings({{"odd key", Str("a \"quoted\\ value")}})}}),
       LuaData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    preset = \"SURVIVAL_DEFAULT_PLUS\",\n"
       "    overrides = {\n"
       "        day = \"onlynight\",\n"
       "        [\"odd key\"] = \"a \\\"quoted\\\\ value\",\n"
       "    },\n"
       "}\n"},
      // leveldataoverride.lua sets autumn: the default must be written to take it back, and its
      // own value needs no override.
      {"Master, over leveldataoverride.lua", WorldShard::Master,
       Strings({{"autumn", Str("default")}, {"day", Str("longday")}}), LuaData(),
       Strings({{"overrides", Strings({{"autumn", Str("longseason")}, {"day", Str("longday")}})}}),
       "return {\n"
       "    override_enabled = true,\n"
       "    overrides = {\n"
       "        autumn = \"default\",\n"
       "    },\n"
       "}\n"},
  };
  for (const WriteCase& c : cases) {
    const std::optional<Text> written =
        BuildWorldgenOverride(c.shard, OptionsOf(c.shard), c.chosen, c.owner, c.levelData);
    EXPECT_EQ(written, c.expected) << c.what;
  }
}

TEST(WorldgenOverrideTest, ACavesShardWithNothingSetGetsTodaysFile) {
  const std::string today = ExpectedClusterBytes("Caves\\worldgenoverride.lua");
  ASSERT_FALSE(today.empty());
  for (const LuaData& chosen : {LuaData(), Strings({{"spiders", Str("default")}})}) {
    const std::optional<Text> written =
        BuildWorldgenOverride(WorldShard::Caves, CavesOptions(), chosen, LuaData(), LuaData());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(AnsiToUtf8Bytes(*written).data, today);
  }
}

TEST(WorldgenOverrideTest, WrittenValuesReadBackAsSet) {
  const LuaData chosen = Strings({{"spiders", Str("always")},
                                  {"wormattacks", Str("rare")},
                                  {"acidrain_enabled", Str("none")}});
  const std::optional<Text> written =
      BuildWorldgenOverride(WorldShard::Caves, CavesOptions(), chosen, OwnerCaves(), LuaData());
  ASSERT_TRUE(written.has_value());
  LuaSandbox sandbox;
  const ModOverridesRead read =
      ReadModOverrides(AnsiToUtf8Bytes(*written), sandbox, "worldgenoverride.lua");
  ASSERT_FALSE(read.problem) << read.luaError;
  EXPECT_EQ(read.entries.Field("override_enabled"), LuaData::Boolean(true));
  EXPECT_EQ(read.entries.Field("preset"), Str("DST_CAVE"));
  EXPECT_EQ(read.entries.Field("random_set_pieces"), OwnerCaves().Field("random_set_pieces"));
  EXPECT_EQ(read.entries.Field("overrides"), Strings({{"spiders", Str("always")},
                                                      {"wormattacks", Str("rare")},
                                                      {"acidrain_enabled", Str("none")},
                                                      {"custom_mod_option", LuaData::Number(3)}}));
  // And the dialog opens with them again.
  EXPECT_EQ(OpeningWorldValues(CavesOptions(), read.entries, LuaData()), chosen);
}

TEST(WorldgenOverrideTest, OpensWithWhatTheServerUses) {
  const LuaData levelData =
      Strings({{"overrides", Strings({{"autumn", Str("longseason")}, {"day", Str("longday")}})}});
  const LuaData enabled = Strings({{"override_enabled", LuaData::Boolean(true)},
                                   {"overrides", Strings({{"day", Str("onlynight")}})}});
  LuaData disabled = enabled;
  disabled.fields[0].value = LuaData::Boolean(false);  // override_enabled, the first key
  struct Case {
    const char* what;
    LuaData worldgen;
    LuaData levelData;
    LuaData expected;
  };
  const std::vector<Case> cases = {
      {"no files", LuaData(), LuaData(),
       Strings({{"spiders", Str("default")}, {"autumn", Str("default")}, {"day", Str("default")}})},
      {"leveldataoverride.lua alone", LuaData(), levelData,
       Strings(
           {{"spiders", Str("default")}, {"autumn", Str("longseason")}, {"day", Str("longday")}})},
      {"worldgenoverride.lua over it", enabled, levelData,
       Strings({{"spiders", Str("default")},
                {"autumn", Str("longseason")},
                {"day", Str("onlynight")}})},
      {"worldgenoverride.lua switched off", disabled, LuaData(),
       Strings({{"spiders", Str("default")}, {"autumn", Str("default")}, {"day", Str("default")}})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpeningWorldValues(MasterOptions(), c.worldgen, c.levelData), c.expected) << c.what;
  }
}

TEST(WorldgenOverrideTest, FilesTheGameCannotReadSayWhy) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<UnreadableCause> problem;
    std::string luaError;
  };
  const std::vector<Case> cases = {
      {"a table after a byte-order mark", "\xEF\xBB\xBFreturn { override_enabled = true }",
       std::nullopt, ""},
      {"code page 936 bytes", "return { preset = \"\xB6\xB4\" }", UnreadableCause::NotUtf8, ""},
      {"a syntax error", "return {", UnreadableCause::LuaError,
       "worldgenoverride.lua:1: unexpected symbol near '<eof>'"},
      {"no table", "return 1", UnreadableCause::NotATable, ""},
      {"an endless loop", "while true do end", UnreadableCause::LuaError,
       "the file ran past its step limit"},
  };
  // A long clock, so that a slow machine still meets the step limit first.
  LuaSandbox sandbox{SandboxLimits{.steps = 1'000'000, .time = std::chrono::minutes(1)}};
  for (const Case& c : cases) {
    const ModOverridesRead read = ReadModOverrides(Bytes{c.bytes}, sandbox, "worldgenoverride.lua");
    EXPECT_EQ(read.problem, c.problem) << c.what;
    EXPECT_EQ(read.luaError, c.luaError) << c.what;
  }
}

}  // namespace

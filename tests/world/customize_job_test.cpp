// The world's options read from a scripts.zip in the game's shape, written by the tests: a
// customize.lua with both groups, options for one location or both, location defaults reached
// through a chain of requires, choices that differ per location, and a .po with a few entries.
#include "world/customize_job.h"

#include <gtest/gtest.h>

#include <map>

#include "core/codepage.h"
#include "tests/support/game_scripts.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_fixture.h"
#include "tests/world/world_fixture.h"

namespace {

WorldChoice Choice(const std::string& data, const Text& label) {
  return {Str(data), label};
}

WorldOption Row(const std::string& name, const Text& label, WorldOptionKind kind,
                const std::string& group, const Text& groupLabel, int order,
                const std::string& fallback, std::vector<WorldChoice> choices) {
  return {name, label, kind, group, groupLabel, order, Str(fallback), std::move(choices)};
}

const std::vector<WorldChoice>& Frequency() {
  static const std::vector<WorldChoice> choices = {Choice("never", "无"), Choice("default", "默认"),
                                                   Choice("often", "较多")};
  return choices;
}

const std::vector<WorldChoice>& Seasons() {
  static const std::vector<WorldChoice> choices = {
      Choice("shortseason", "短"), Choice("default", "默认"), Choice("longseason", "长")};
  return choices;
}

constexpr WorldOptionKind kGen = WorldOptionKind::Worldgen;
constexpr WorldOptionKind kSet = WorldOptionKind::Settings;

class CustomizeJobTest : public ::testing::Test {
 protected:
  // Writes the members as data\databundles\scripts.zip of a game root and reads it.
  WorldOptionsRead Read(const Members& members, const SandboxLimits& limits = CustomizeLimits()) {
    std::vector<ZipFixtureMember> list;
    for (const auto& [name, bytes] : members) list.push_back({name, bytes});
    WriteTestFile(Zip(), ZipFixture(list).data);
    return ReadWorldOptions(Zip(), sandbox, limits);
  }

  Text Zip() const { return root / kScriptsZip; }

  // The members with one replaced (or removed, for none).
  static Members With(const std::string& name, const std::optional<std::string>& bytes) {
    Members members = GameScriptMembers();
    if (bytes) {
      members[name] = *bytes;
    } else {
      members.erase(name);
    }
    return members;
  }

  TempFolder root;
  LuaSandbox sandbox;
};

TEST_F(CustomizeJobTest, EachShardHasTheGamesOptionsInItsOrderWithChineseLabels) {
  const WorldOptionsRead read = Read(GameScriptMembers());
  ASSERT_EQ(read.problem, WorldOptionsProblem::None) << Utf8(read.message);
  const std::vector<WorldOption> master = {
      Row("task_set", "生物群落", kGen, "global", "全局", 1, "default",
          {Choice("default", "联机版"), Choice("classic", "经典")}),
      Row("spiders", "蜘蛛巢", kGen, "monsters", "敌对生物", 2, "default", Frequency()),
      Row("autumn", "秋天", kSet, "global", "全局", 1, "default", Seasons()),
      // No Chinese for winter: the game shows its English.
      Row("winter", "Winter", kSet, "global", "全局", 2, "default", Seasons()),
      Row("weather", "雨", kSet, "misc", "世界", 3, "default", Frequency()),
  };
  // The caves' own task sets and defaults; the seasons are the forest's to set.
  const std::vector<WorldOption> caves = {
      Row("task_set", "生物群落", kGen, "global", "全局", 1, "cave_default",
          {Choice("cave_default", "地下")}),
      Row("spiders", "蜘蛛巢", kGen, "monsters", "敌对生物", 2, "default", Frequency()),
      Row("bats", "蝙蝠", kGen, "monsters", "敌对生物", 3, "default", Frequency()),
      // No label at all: its name.
      Row("earthquakes", "earthquakes", kSet, "misc", "世界", 1, "default", Frequency()),
      Row("weather", "雨", kSet, "misc", "世界", 2, "never", Frequency()),
  };
  EXPECT_EQ(read.options.master, master);
  EXPECT_EQ(read.options.caves, caves);
}

TEST_F(CustomizeJobTest, ThePresetsComeWithTheirLocationsValues) {
  const WorldOptionsRead read = Read(GameScriptMembers());
  ASSERT_EQ(read.problem, WorldOptionsProblem::None) << Utf8(read.message);
  const WorldPresets& presets = read.options.presets;
  EXPECT_EQ(presets.worldgen.size(), 3u);
  EXPECT_EQ(presets.settings.size(), 4u);
  struct Case {
    const std::vector<WorldPreset>& list;
    const char* id;
    LuaData overrides;
  };
  const std::vector<Case> cases = {
      {presets.worldgen, "SURVIVAL_TOGETHER", Strings({})},
      // A value that is no option's (a table) is left out.
      {presets.worldgen, "dst_cave_plus",
       Strings({{"task_set", Str("cave_default")},
                {"weather", Str("never")},
                {"spiders", Str("often")}})},
      {presets.settings, "DST_CAVE_PLUS",
       Strings({{"task_set", Str("cave_default")}, {"weather", Str("often")}})},
      {presets.settings, "LavaArena", Strings({{"task_set", Str("lavaarena_taskset")}})},
  };
  for (const Case& c : cases) {
    const WorldPreset* preset = FindWorldPreset(c.list, c.id);
    ASSERT_NE(preset, nullptr) << c.id;
    EXPECT_EQ(preset->overrides, c.overrides) << c.id;
  }
  EXPECT_EQ(FindWorldPreset(presets.worldgen, "LAVAARENA"), nullptr);
}

TEST_F(CustomizeJobTest, WithoutThePoTheLabelsAreTheGamesEnglish) {
  const WorldOptionsRead read = Read(With("scripts/languages/chinese_s.po", std::nullopt));
  ASSERT_EQ(read.problem, WorldOptionsProblem::None) << Utf8(read.message);
  ASSERT_EQ(read.options.master.size(), 5u);
  EXPECT_EQ(read.options.master[1].label, "Spider Dens");
  EXPECT_EQ(read.options.master[1].groupLabel, "Hostile Creatures");
  EXPECT_EQ(read.options.master[1].choices[2], Choice("often", "More"));
}

TEST_F(CustomizeJobTest, BrokenAndHostileScriptsSayWhatStoppedThem) {
  const SandboxLimits limits{5'000'000, std::size_t{64} << 20, std::chrono::seconds(20)};
  struct Case {
    const char* what;
    Members members;
    WorldOptionsProblem problem;
    ZipFault zipFault;
    std::string member;
    SandboxLimit limit;
    std::string message;  // how Lua's message ends
  };
  const std::vector<Case> cases = {
      {"a module missing", With("scripts/map/locations.lua", std::nullopt),
       WorldOptionsProblem::Archive, ZipFault::NoSuchMember, "scripts/map/locations.lua",
       SandboxLimit::None, "map/levels:1: module 'map/locations' not found"},
      {"no customize.lua", With("scripts/map/customize.lua", std::nullopt),
       WorldOptionsProblem::Archive, ZipFault::NoSuchMember, "scripts/map/customize.lua",
       SandboxLimit::None, "module 'map/customize' not found"},
      {"an error", With("scripts/map/customize.lua", "error('broken build')"),
       WorldOptionsProblem::Script, ZipFault::None, "", SandboxLimit::None,
       "map/customize:1: broken build"},
      {"a module it catches missing, then an error",
       With("scripts/map/customize.lua", "pcall(require, 'map/extra')\nlocal x = nil + 1"),
       WorldOptionsProblem::Script, ZipFault::None, "", SandboxLimit::None,
       "map/customize:2: attempt to perform arithmetic on a nil value"},
      {"an endless loop", With("scripts/map/customize.lua", "while true do end"),
       WorldOptionsProblem::Limit, ZipFault::None, "", SandboxLimit::Steps,
       "the file ran past its step limit"},
      {"a memory bomb",
       With("scripts/tuning.lua",
            "local s = string.rep('x', 65536)\nlocal t = {}\n"
            "while true do t[#t + 1] = s:sub(#t + 1) end"),
       WorldOptionsProblem::Limit, ZipFault::None, "", SandboxLimit::Memory, "not enough memory"},
      {"no options",
       With("scripts/map/customize.lua",
            "return {GetWorldGenOptions = function() "
            "return {} end, GetWorldSettingsOptions = "
            "function() return {} end}"),
       WorldOptionsProblem::NoOptions, ZipFault::None, "", SandboxLimit::None, ""},
  };
  for (const Case& c : cases) {
    const WorldOptionsRead read = Read(c.members, limits);
    EXPECT_EQ(read.problem, c.problem) << c.what;
    EXPECT_EQ(read.zipFault, c.zipFault) << c.what;
    EXPECT_EQ(read.member, c.member) << c.what;
    EXPECT_EQ(read.limit, c.limit) << c.what;
    const std::string message = Utf8(read.message);
    EXPECT_EQ(message.substr(message.size() - std::min(message.size(), c.message.size())),
              c.message)
        << c.what << ": " << message;
    EXPECT_TRUE(read.options.master.empty() && read.options.caves.empty()) << c.what;
    // The sandbox reads the game's scripts as before.
    EXPECT_EQ(Read(GameScriptMembers()).options.master.size(), 5u) << c.what;
  }
}

TEST_F(CustomizeJobTest, AZipThatCannotBeReadIsNamed) {
  // The .po's bytes changed after it was written: its checksum no longer matches.
  std::vector<ZipFixtureMember> members;
  for (const auto& [name, bytes] : GameScriptMembers()) members.push_back({name, bytes, true});
  Bytes damaged = ZipFixture(members);
  damaged.data[OffsetIn(damaged, "STRINGS.NAMES.SPIDER")] ^= 0x20;
  WriteTestFile(Zip(), damaged.data);
  const WorldOptionsRead corrupt = ReadWorldOptions(Zip(), sandbox);
  EXPECT_EQ(corrupt.problem, WorldOptionsProblem::Archive);
  EXPECT_EQ(corrupt.zipFault, ZipFault::Corrupt);
  EXPECT_EQ(corrupt.member, "scripts/languages/chinese_s.po");

  WriteTestFile(Zip(), "return {}");
  const WorldOptionsRead notAZip = ReadWorldOptions(Zip(), sandbox);
  EXPECT_EQ(notAZip.problem, WorldOptionsProblem::Archive);
  EXPECT_EQ(notAZip.zipFault, ZipFault::NotAZip);
  EXPECT_EQ(notAZip.member, "");

  const WorldOptionsRead missing = ReadWorldOptions(root / "nothing\\scripts.zip", sandbox);
  EXPECT_EQ(missing.problem, WorldOptionsProblem::Archive);
  EXPECT_EQ(missing.zipFault, ZipFault::Missing);
}

}  // namespace

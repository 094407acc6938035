#include "world/worldgen_override.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "cluster/owner_table.h"
#include "core/codepage.h"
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
      // The settings the old game modes force.
      Option("spawnmode", WorldOptionKind::Settings, "fixed", {"fixed", "scatter"}),
      Option("basicresource_regrowth", WorldOptionKind::Settings, "none", {"none", "always"}),
      Option("ghostsanitydrain", WorldOptionKind::Settings, "always", {"none", "always"}),
      Option("ghostenabled", WorldOptionKind::Settings, "always", {"none", "always"}),
      Option("resettime", WorldOptionKind::Settings, "default", {"none", "default"}),
      Option("portalresurection", WorldOptionKind::Settings, "none", {"none", "always"}),
  };
  return options;
}

const std::vector<WorldOption>& CavesOptions() {
  static const std::vector<WorldOption> options = {
      Option("spiders", WorldOptionKind::Worldgen, "default", kFrequency),
      Option("boons", WorldOptionKind::Worldgen, "default", kFrequency),
      Option("wormattacks", WorldOptionKind::Settings, "default", kFrequency),
      Option("acidrain_enabled", WorldOptionKind::Settings, "always", {"none", "always"}),
      Option("flower_cave_regrowth", WorldOptionKind::Settings, "default", kFrequency),
  };
  return options;
}

const std::vector<WorldOption>& OptionsOf(WorldShard shard) {
  return shard == WorldShard::Master ? MasterOptions() : CavesOptions();
}

// The game's presets in miniature, as its levels give them (each merged with its location's).
const WorldPresets& Presets() {
  static const WorldPresets presets = {
      .worldgen = {{"SURVIVAL_TOGETHER", Strings({{"task_set", Str("default")}})},
                   {"DST_CAVE", Strings({{"task_set", Str("cave_default")}})},
                   {"DST_CAVE_PLUS", Strings({{"task_set", Str("cave_default")},
                                              {"boons", Str("often")},
                                              {"spiders", Str("often")}})}},
      .settings = {{"SURVIVAL_TOGETHER", Strings({})},
                   {"DST_CAVE", Strings({})},
                   {"DST_CAVE_PLUS", Strings({{"flower_cave_regrowth", Str("rare")}})}},
  };
  return presets;
}

ShardWorld WorldOf(WorldShard shard, const char* gameMode = "survival") {
  return {shard, OptionsOf(shard), Presets(), gameMode};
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

// What a running server leaves at its save: the presets split, the world's non-default values.
LuaData ServerWritten() {
  return Strings(
      {{"override_enabled", LuaData::Boolean(true)},
       {"worldgen_preset", Str("SURVIVAL_TOGETHER")},
       {"settings_preset", Str("SURVIVAL_TOGETHER")},
       {"overrides", Strings({{"autumn", Str("longseason")}, {"spiders", Str("often")}})}});
}

// A Host screen's complete level of the caves.
LuaData CavesLevelData() {
  return Strings({{"overrides", Strings({{"boons", Str("rare")},
                                         {"wormattacks", Str("often")},
                                         {"acidrain_enabled", Str("always")},
                                         {"spiders", Str("default")}})}});
}

struct WriteCase {
  const char* what;
  WorldShard shard;
  const char* gameMode;
  LuaData chosen;
  LuaData owner;
  LuaData levelData;
  std::optional<std::string> expected;  // none: the file is left as it is, or away
};

const std::vector<WriteCase>& WriteCases() {
  static const std::vector<WriteCase> cases = {
      {"Master, nothing set, no file", WorldShard::Master, "survival", LuaData(), LuaData(),
       LuaData(), std::nullopt},
      {"Master, nothing set, the owner's file", WorldShard::Master, "survival", LuaData(),
       Strings({{"override_enabled", LuaData::Boolean(true)}}), LuaData(), std::nullopt},
      {"Caves, nothing set, the owner's file", WorldShard::Caves, "survival", LuaData(),
       OwnerCaves(), LuaData(), std::nullopt},
      {"Caves, nothing set, the Host's level data alone", WorldShard::Caves, "survival", LuaData(),
       LuaData(), CavesLevelData(), std::nullopt},
      {"Master, only what the server applies anyway", WorldShard::Master, "survival",
       Strings({{"spiders", Str("default")}, {"autumn", Str("default")}}), LuaData(), LuaData(),
       std::nullopt},
      {"Master, two values of three differ", WorldShard::Master, "survival",
       Strings({{"spiders", Str("often")}, {"autumn", Str("default")}, {"day", Str("longday")}}),
       LuaData(), LuaData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    overrides = {\n"
       "        day = \"longday\",\n"
       "        spiders = \"often\",\n"
       "    },\n"
       "}\n"},
      // The world holds what the file names: going back to the default must be written.
      {"Master, set back to the default over the server's own file", WorldShard::Master, "survival",
       Strings({{"spiders", Str("default")}, {"day", Str("longday")}}), ServerWritten(), LuaData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    settings_preset = \"SURVIVAL_TOGETHER\",\n"
       "    worldgen_preset = \"SURVIVAL_TOGETHER\",\n"
       "    overrides = {\n"
       "        autumn = \"longseason\",\n"
       "        day = \"longday\",\n"
       "        spiders = \"default\",\n"
       "    },\n"
       "}\n"},
      {"Caves, a location default that is not \"default\"", WorldShard::Caves, "survival",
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
      // A preset would replace the Host's level data: the file only adds to it.
      {"Caves, over the Host's level data", WorldShard::Caves, "survival",
       Strings({{"boons", Str("rare")}, {"wormattacks", Str("default")}, {"spiders", Str("rare")}}),
       LuaData(), CavesLevelData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    overrides = {\n"
       "        spiders = \"rare\",\n"
       "        wormattacks = \"default\",\n"
       "    },\n"
       "}\n"},
      // The file's preset resolves both ways: its values count, the level data does not.
      {"Caves, a preset of values of its own", WorldShard::Caves, "survival",
       Strings({{"spiders", Str("default")},
                {"boons", Str("often")},
                {"flower_cave_regrowth", Str("rare")},
                {"wormattacks", Str("often")}}),
       Strings({{"override_enabled", LuaData::Boolean(true)}, {"preset", Str("dst_cave_plus")}}),
       CavesLevelData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    preset = \"dst_cave_plus\",\n"
       "    overrides = {\n"
       "        spiders = \"default\",\n"
       "        wormattacks = \"often\",\n"
       "    },\n"
       "}\n"},
      // A settings preset the server cannot find: the worldgen preset merges over the level data.
      {"Caves, one preset of two found", WorldShard::Caves, "survival",
       Strings({{"spiders", Str("often")}, {"boons", Str("rare")}, {"wormattacks", Str("often")}}),
       Strings({{"override_enabled", LuaData::Boolean(true)},
                {"worldgen_preset", Str("DST_CAVE_PLUS")},
                {"settings_preset", Str("CUSTOM_PRESET_1")}}),
       CavesLevelData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    settings_preset = \"CUSTOM_PRESET_1\",\n"
       "    worldgen_preset = \"DST_CAVE_PLUS\",\n"
       "    overrides = {\n"
       "        boons = \"rare\",\n"
       "    },\n"
       "}\n"},
      {"Master, wilderness: the mode's values need no entry, the defaults do", WorldShard::Master,
       "wilderness",
       Strings({{"spawnmode", Str("fixed")},
                {"basicresource_regrowth", Str("always")},
                {"ghostsanitydrain", Str("always")},
                {"ghostenabled", Str("none")},
                {"resettime", Str("default")},
                {"portalresurection", Str("none")}}),
       LuaData(), LuaData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    overrides = {\n"
       "        ghostsanitydrain = \"always\",\n"
       "        resettime = \"default\",\n"
       "        spawnmode = \"fixed\",\n"
       "    },\n"
       "}\n"},
      {"Master, endless", WorldShard::Master, "endless",
       Strings({{"spawnmode", Str("scatter")},
                {"basicresource_regrowth", Str("none")},
                {"ghostsanitydrain", Str("none")},
                {"ghostenabled", Str("always")},
                {"resettime", Str("none")},
                {"portalresurection", Str("none")}}),
       LuaData(), LuaData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    overrides = {\n"
       "        basicresource_regrowth = \"none\",\n"
       "        portalresurection = \"none\",\n"
       "        spawnmode = \"scatter\",\n"
       "    },\n"
       "}\n"},
      // Switched off, the owner's overrides counted for nothing: switched on, they take what the
      // world has.
      {"Caves, the owner's file switched off", WorldShard::Caves, "survival",
       Strings({{"spiders", Str("rare")}, {"acidrain_enabled", Str("always")}}), OwnerCaves(),
       LuaData(),
       "return {\n"
       "    override_enabled = true,\n"
       "    preset = \"DST_CAVE\",\n"
       "    random_set_pieces = {\"Sculptures_1\"},\n"
       "    overrides = {\n"
       "        acidrain_enabled = \"always\",\n"
       "        custom_mod_option = 3,\n"
       "        spiders = \"rare\",\n"
       "        wormattacks = \"default\",\n"
       "    },\n"
       "}\n"},
      {"Master, the owner's file with a preset the game lacks and odd keys", WorldShard::Master,
       "survival", Strings({{"day", Str("onlynight")}}),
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
      {"Master, over leveldataoverride.lua", WorldShard::Master, "survival",
       Strings({{"autumn", Str("default")}, {"day", Str("longday")}}), LuaData(),
       Strings({{"overrides", Strings({{"autumn", Str("longseason")}, {"day", Str("longday")}})}}),
       "return {\n"
       "    override_enabled = true,\n"
       "    overrides = {\n"
       "        autumn = \"default\",\n"
       "    },\n"
       "}\n"},
  };
  return cases;
}

std::optional<Text> Written(const WriteCase& c) {
  const std::optional<std::vector<LuaField>> entries =
      WorldgenOverrideEntries(WorldOf(c.shard, c.gameMode), c.chosen, {c.owner, c.levelData});
  if (!entries) return std::nullopt;
  return WorldgenOverrideText(*entries);
}

TEST(WorldgenOverrideTest, WritesWhatTheServerWouldNotApplyAndKeepsTheOwners) {
  for (const WriteCase& c : WriteCases()) EXPECT_EQ(Written(c), c.expected) << c.what;
}

// The server's start as its scripts do it, written out small: leveldataoverride.lua (or the
// default level, which names none of these options) as the level; an enabled
// worldgenoverride.lua's presets and overrides merged over it, or replacing it where both presets
// are found; the old game modes' settings, then the file merged again; every key of the result
// copied onto the saved world.
constexpr const char* kServerStart = R"lua(
local input = Input()
local function copy(t) local c = {} for k, v in pairs(t or {}) do c[k] = v end return c end
local function preset(list, id)
  if type(id) ~= "string" then return nil end
  for _, p in ipairs(list) do
    if string.lower(p.id) == string.lower(id) then return p.overrides end
  end
end
local level = input.leveldata and copy(input.leveldata.overrides) or {}
local file = input.worldgen
local override = nil
if file and file.override_enabled then
  local worldgen = preset(input.presets.worldgen, file.worldgen_preset or file.preset)
  local settings = preset(input.presets.settings, file.settings_preset or file.preset)
  override = copy(worldgen)
  for k, v in pairs(settings or {}) do override[k] = v end
  for k, v in pairs(file.overrides or {}) do override[k] = v end
  if worldgen and settings then level = {} end
  for k, v in pairs(override) do level[k] = v end
end
local forced = {
  wilderness = {spawnmode = "scatter", basicresource_regrowth = "always",
    ghostsanitydrain = "none", ghostenabled = "none", resettime = "none"},
  endless = {basicresource_regrowth = "always", ghostsanitydrain = "none",
    portalresurection = "always", resettime = "none"},
}
if forced[input.mode] then
  for k, v in pairs(forced[input.mode]) do level[k] = v end
  for k, v in pairs(override or {}) do level[k] = v end
end
local world = copy(input.saved)
for k, v in pairs(level) do world[k] = v end
return world
)lua";

LuaData PresetList(const std::vector<WorldPreset>& presets) {
  std::vector<LuaField> items;
  for (const WorldPreset& preset : presets) {
    items.push_back({LuaData::Number(static_cast<double>(items.size() + 1)),
                     Strings({{"id", Str(preset.id)}, {"overrides", preset.overrides}})});
  }
  return LuaData::Table(std::move(items));
}

// The world's overrides after a start of the server with the files over the saved ones.
LuaData Restarted(const WriteCase& c, const LuaData& worldgen, const LuaData& saved,
                  LuaSandbox& sandbox) {
  const LuaData input =
      Strings({{"leveldata", c.levelData},
               {"worldgen", worldgen},
               {"presets", Strings({{"worldgen", PresetList(Presets().worldgen)},
                                    {"settings", PresetList(Presets().settings)}})},
               {"mode", Str(c.gameMode)},
               {"saved", saved}});
  SandboxGlobals globals;
  globals.libraries = {.base = true, .string = true};
  globals.callbacks = {{"Input", [&](const std::vector<LuaData>&) { return input; }}};
  const SandboxRun run = sandbox.Run(kServerStart, "=server start", globals, DataShape{},
                                     [](std::string_view text) { return std::string(text); });
  EXPECT_TRUE(run.finished) << c.what << ": " << run.error;
  return run.returned;
}

// Each case's cluster, started once before the generation and once after it: the world then
// holds exactly what the owner saw and chose, option by option.
TEST(WorldgenOverrideTest, TheServersStartAppliesWhatTheOwnerChose) {
  LuaSandbox sandbox;
  for (const WriteCase& c : WriteCases()) {
    const std::vector<WorldOption>& options = OptionsOf(c.shard);
    std::vector<LuaField> fresh;
    for (const WorldOption& option : options) {
      fresh.push_back({Str(option.name), option.defaultValue});
    }
    // The file a Caves shard without one got from earlier generations.
    const LuaData before =
        c.owner.IsNil() && c.shard == WorldShard::Caves && c.levelData.IsNil()
            ? Strings({{"override_enabled", LuaData::Boolean(true)}, {"preset", Str("DST_CAVE")}})
            : c.owner;
    const LuaData saved = Restarted(c, before, LuaData::Table(fresh), sandbox);
    const LuaData shown = OpeningWorldValues(WorldOf(c.shard, c.gameMode), {c.owner, c.levelData});

    const std::optional<Text> written = Written(c);
    LuaData after = c.owner;
    if (written) {
      const OwnerTableRead read =
          ReadOwnerTable(AnsiToUtf8Bytes(*written), sandbox, "worldgenoverride.lua");
      ASSERT_FALSE(read.problem) << c.what << ": " << read.luaError;
      after = read.entries;
    }
    const LuaData world = Restarted(c, after, saved, sandbox);
    for (const WorldOption& option : options) {
      const LuaData& set = c.chosen.Field(option.name);
      const LuaData& expected = set.IsNil() ? shown.Field(option.name) : set;
      EXPECT_EQ(world.Field(option.name), expected) << c.what << ": " << option.name;
      // And before the generation the world held what the dialog showed.
      EXPECT_EQ(saved.Field(option.name), shown.Field(option.name))
          << c.what << ": " << option.name;
    }
  }
}

TEST(WorldgenOverrideTest, ACavesShardWithNothingSetGetsTodaysFile) {
  const std::string today = ExpectedClusterBytes("Caves\\worldgenoverride.lua");
  ASSERT_FALSE(today.empty());
  for (const LuaData& chosen : {LuaData(), Strings({{"spiders", Str("default")}})}) {
    const std::optional<std::vector<LuaField>> entries =
        WorldgenOverrideEntries(WorldOf(WorldShard::Caves), chosen, {});
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(AnsiToUtf8Bytes(WorldgenOverrideText(*entries)).data, today);
  }
}

TEST(WorldgenOverrideTest, OpensWithWhatTheServerAppliesAndMarksItsDefaults) {
  const LuaData levelData =
      Strings({{"overrides", Strings({{"autumn", Str("longseason")}, {"day", Str("longday")}})}});
  const LuaData enabled = Strings({{"override_enabled", LuaData::Boolean(true)},
                                   {"overrides", Strings({{"day", Str("onlynight")}})}});
  LuaData disabled = enabled;
  disabled.fields[0].value = LuaData::Boolean(false);  // override_enabled, the first key
  struct Case {
    const char* what;
    WorldShard shard;
    const char* gameMode;
    ShardWorldFiles files;
    std::vector<std::pair<std::string, std::string>> opening;   // those not at "default"
    std::vector<std::pair<std::string, std::string>> defaults;  // likewise
  };
  const std::vector<std::pair<std::string, std::string>> masterDefaults = {
      {"spawnmode", "fixed"},
      {"basicresource_regrowth", "none"},
      {"ghostsanitydrain", "always"},
      {"ghostenabled", "always"},
      {"portalresurection", "none"}};
  auto with = [&](std::vector<std::pair<std::string, std::string>> values) {
    for (const auto& value : masterDefaults) {
      if (std::none_of(values.begin(), values.end(),
                       [&](const auto& each) { return each.first == value.first; })) {
        values.push_back(value);
      }
    }
    return values;
  };
  const std::vector<Case> cases = {
      {"no files", WorldShard::Master, "survival", {}, with({}), with({})},
      {"leveldataoverride.lua alone",
       WorldShard::Master,
       "survival",
       {LuaData(), levelData},
       with({{"autumn", "longseason"}, {"day", "longday"}}),
       with({{"autumn", "longseason"}, {"day", "longday"}})},
      {"worldgenoverride.lua over it",
       WorldShard::Master,
       "survival",
       {enabled, levelData},
       with({{"autumn", "longseason"}, {"day", "onlynight"}}),
       with({{"autumn", "longseason"}, {"day", "longday"}})},
      {"worldgenoverride.lua switched off",
       WorldShard::Master,
       "survival",
       {disabled, LuaData()},
       with({}),
       with({})},
      {"the server's own file",
       WorldShard::Master,
       "survival",
       {ServerWritten(), LuaData()},
       with({{"autumn", "longseason"}, {"spiders", "often"}}),
       with({})},
      {"endless",
       WorldShard::Master,
       "endless",
       {},
       with({{"basicresource_regrowth", "always"},
             {"ghostsanitydrain", "none"},
             {"portalresurection", "always"},
             {"resettime", "none"}}),
       with({{"basicresource_regrowth", "always"},
             {"ghostsanitydrain", "none"},
             {"portalresurection", "always"},
             {"resettime", "none"}})},
      {"a preset over level data",
       WorldShard::Caves,
       "survival",
       {Strings({{"override_enabled", LuaData::Boolean(true)},
                 {"preset", Str("DST_CAVE_PLUS")},
                 {"overrides", Strings({{"wormattacks", Str("rare")}})}}),
        CavesLevelData()},
       {{"spiders", "often"},
        {"boons", "often"},
        {"flower_cave_regrowth", "rare"},
        {"wormattacks", "rare"},
        {"acidrain_enabled", "always"}},
       {{"spiders", "often"},
        {"boons", "often"},
        {"flower_cave_regrowth", "rare"},
        {"acidrain_enabled", "always"}}},
  };
  for (const Case& c : cases) {
    const auto table = [&](const std::vector<std::pair<std::string, std::string>>& set) {
      std::vector<LuaField> values;
      for (const WorldOption& option : OptionsOf(c.shard)) {
        const auto found = std::find_if(
            set.begin(), set.end(), [&](const auto& each) { return each.first == option.name; });
        values.push_back({Str(option.name), Str(found == set.end() ? "default" : found->second)});
      }
      return LuaData::Table(std::move(values));
    };
    const ShardWorld world = WorldOf(c.shard, c.gameMode);
    EXPECT_EQ(OpeningWorldValues(world, c.files), table(c.opening)) << c.what;
    EXPECT_EQ(ClusterDefaultValues(world, c.files), table(c.defaults)) << c.what;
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
    const OwnerTableRead read = ReadOwnerTable(Bytes{c.bytes}, sandbox, "worldgenoverride.lua");
    EXPECT_EQ(read.problem, c.problem) << c.what;
    EXPECT_EQ(read.luaError, c.luaError) << c.what;
  }
}

}  // namespace

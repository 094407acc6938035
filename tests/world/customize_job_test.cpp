// The world's options read from a scripts.zip in the game's shape, written by the tests: a
// customize.lua with both groups, options for one location or both, location defaults reached
// through a chain of requires, choices that differ per location, and a .po with a few entries.
#include "world/customize_job.h"

#include <gtest/gtest.h>

#include <map>

#include "core/codepage.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_fixture.h"
#include "tests/world/world_fixture.h"

namespace {

using Members = std::map<std::string, std::string>;

// The game's modules in miniature: what customize.lua asks of class, util, constants, strings,
// the translator and the levels, each a file of its own.
Members GameScripts() {
  return {
      {"scripts/class.lua",
       "function Class(init)\n"
       "  local c = {}\n"
       "  c.__index = c\n"
       "  return setmetatable(c, {__call = function(_, ...)\n"
       "    local o = setmetatable({}, c)\n"
       "    init(o, ...)\n"
       "    return o\n"
       "  end})\n"
       "end\n"},
      {"scripts/util.lua",
       "function table.contains(t, v)\n"
       "  for _, x in ipairs(t) do if x == v then return true end end\n"
       "  return false\n"
       "end\n"
       "function FunctionOrValue(v, ...)\n"
       "  if type(v) == 'function' then return v(...) end\n"
       "  return v\n"
       "end\n"},
      {"scripts/constants.lua", "require 'util'\nLEVELCATEGORY = {SETTINGS = 1, WORLDGEN = 2}\n"},
      {"scripts/tuning.lua", "TUNING = {}\n"},
      {"scripts/strings.lua",
       "STRINGS = {UI = {\n"
       "  CUSTOMIZATIONSCREEN = {SPIDERS = 'Spider Dens', BATS = 'Bats', TASK_SET = 'Biomes',\n"
       "    AUTUMN = 'Autumn', WINTER = 'Winter', WEATHER = 'Rain',\n"
       "    TASKSETNAMES = {DEFAULT = 'Together', CLASSIC = 'Classic', CAVE_DEFAULT = "
       "'Underground'}},\n"
       "  SANDBOXMENU = {CHOICEGLOBAL = 'Global', CHOICEMISC = 'World',\n"
       "    WORLDGENERATION_HOSTILE_CREATURES = 'Hostile Creatures', SLIDENEVER = 'None',\n"
       "    SLIDEDEFAULT = 'Default', SLIDEOFTEN = 'More', SLIDESHORT = 'Short', SLIDELONG = "
       "'Long'},\n"
       "}, NAMES = {SPIDER = 'Spider'}}\n"},
      {"scripts/translator.lua",
       "require 'class'\n"
       "Translator = Class(function(self) self.strings = {} end)\n"
       "function Translator:LoadPOFile(path, lang)\n"
       "  local file = io.open(resolvefilepath(path))\n"
       "  if not file then return end\n"
       "  local context\n"
       "  for line in io.lines(resolvefilepath(path)) do\n"
       "    context = string.match(line, '^msgctxt \"(.*)\"$') or context\n"
       "    local text = string.match(line, '^msgstr \"(.*)\"$')\n"
       "    if text and context then self.strings[context] = text context = nil end\n"
       "  end\n"
       "  file:close()\n"
       "end\n"
       "local function Translate(base, t)\n"
       "  for k, v in pairs(t) do\n"
       "    local path = base .. '.' .. k\n"
       "    if type(v) == 'table' then Translate(path, v)\n"
       "    elseif LanguageTranslator.strings[path] then t[k] = LanguageTranslator.strings[path] "
       "end\n"
       "  end\n"
       "end\n"
       "function TranslateStringTable(t) Translate('STRINGS', t) end\n"
       "LanguageTranslator = Translator()\n"},
      {"scripts/map/levels.lua",
       "require 'map/locations'\n"
       "return {GetDataForLocation = function(location) return LOCATIONS[location] end}\n"},
      {"scripts/map/locations.lua",
       "LOCATIONS = {forest = {overrides = {}},\n"
       "  cave = {overrides = {task_set = 'cave_default', weather = 'never'}}}\n"},
      {"scripts/map/customize.lua",
       "local Levels = require('map/levels')\n"
       "local M = STRINGS.UI.SANDBOXMENU\n"
       "local frequency = IsNotConsole() and {{text = M.SLIDENEVER, data = 'never'},\n"
       "  {text = M.SLIDEDEFAULT, data = 'default'}, {text = M.SLIDEOFTEN, data = 'often'}}\n"
       "  or {{text = 'console', data = 'default'}}\n"
       "local seasons = {{text = M.SLIDESHORT, data = 'shortseason'},\n"
       "  {text = M.SLIDEDEFAULT, data = 'default'}, {text = M.SLIDELONG, data = 'longseason'}}\n"
       "local function TaskSets(location)\n"
       "  local N = STRINGS.UI.CUSTOMIZATIONSCREEN.TASKSETNAMES\n"
       "  if location == 'cave' then return {{text = N.CAVE_DEFAULT, data = 'cave_default'}} end\n"
       "  return {{text = N.DEFAULT, data = 'default'}, {text = N.CLASSIC, data = 'classic'}}\n"
       "end\n"
       "local WORLDGEN_GROUP = {\n"
       "  monsters = {order = 2, text = M.WORLDGENERATION_HOSTILE_CREATURES, desc = frequency,\n"
       "    items = {spiders = {value = 'default', order = 1}, bats = {value = 'default',\n"
       "      world = {'cave'}, order = 2}}},\n"
       "  global = {order = 1, text = M.CHOICEGLOBAL,\n"
       "    items = {task_set = {value = 'default', desc = TaskSets}}},\n"
       "}\n"
       "local WORLDSETTINGS_GROUP = {\n"
       "  misc = {order = 2, text = M.CHOICEMISC, desc = frequency,\n"
       "    items = {weather = {value = 'default'}, earthquakes = {value = 'default',\n"
       "      world = {'cave'}}}},\n"
       "  global = {order = 1, text = M.CHOICEGLOBAL, desc = seasons,\n"
       "    items = {winter = {value = 'default', master_controlled = true, order = 2},\n"
       "      autumn = {value = 'default', master_controlled = true, order = 1}}},\n"
       "}\n"
       "local function Options(GROUP, location, is_master_world)\n"
       "  local options = {}\n"
       "  for group_name, group in pairs(GROUP) do\n"
       "    for name, item in pairs(group.items) do\n"
       "      if (item.world == nil or table.contains(item.world, location))\n"
       "          and (is_master_world or not item.master_controlled) then\n"
       "        table.insert(options, {name = name, default = item.value, group = group_name,\n"
       "          grouplabel = group.text, options = FunctionOrValue(item.desc or group.desc,\n"
       "          location), order = item.order or 99, grouporder = group.order})\n"
       "      end\n"
       "    end\n"
       "  end\n"
       "  table.sort(options, function(a, b)\n"
       "    if a.grouporder ~= b.grouporder then return a.grouporder < b.grouporder end\n"
       "    if a.order ~= b.order then return a.order < b.order end\n"
       "    return a.name < b.name\n"
       "  end)\n"
       "  return options\n"
       "end\n"
       "local function WithDefaults(options, location)\n"
       "  local overrides = Levels.GetDataForLocation(location).overrides\n"
       "  for _, option in ipairs(options) do\n"
       "    if overrides[option.name] ~= nil then option.default = overrides[option.name] end\n"
       "  end\n"
       "  return options\n"
       "end\n"
       "return {\n"
       "  GetWorldGenOptions = function(l, m) return Options(WORLDGEN_GROUP, l, m) end,\n"
       "  GetWorldSettingsOptions = function(l, m) return Options(WORLDSETTINGS_GROUP, l, m) end,\n"
       "  GetWorldGenOptionsWithLocationDefaults = function(l, m)\n"
       "    return WithDefaults(Options(WORLDGEN_GROUP, l, m), l) end,\n"
       "  GetWorldSettingsOptionsWithLocationDefaults = function(l, m)\n"
       "    return WithDefaults(Options(WORLDSETTINGS_GROUP, l, m), l) end,\n"
       "}\n"},
      // Winter and earthquakes have no Chinese; an entry outside the option tables is left out.
      {"scripts/languages/chinese_s.po", Utf8(u8R"po(msgid ""
msgstr ""
"Language: zh\n"
"POT Version: 2.0"

#. STRINGS.NAMES.SPIDER
msgctxt "STRINGS.NAMES.SPIDER"
msgid "Spider"
msgstr "蜘蛛"

#. STRINGS.UI.CUSTOMIZATIONSCREEN.AUTUMN
msgctxt "STRINGS.UI.CUSTOMIZATIONSCREEN.AUTUMN"
msgid "Autumn"
msgstr "秋天"

#. STRINGS.UI.CUSTOMIZATIONSCREEN.BATS
msgctxt "STRINGS.UI.CUSTOMIZATIONSCREEN.BATS"
msgid "Bats"
msgstr "蝙蝠"

#. STRINGS.UI.CUSTOMIZATIONSCREEN.SPIDERS
msgctxt "STRINGS.UI.CUSTOMIZATIONSCREEN.SPIDERS"
msgid "Spider Dens"
msgstr "蜘蛛巢"

#. STRINGS.UI.CUSTOMIZATIONSCREEN.TASKSETNAMES.CAVE_DEFAULT
msgctxt "STRINGS.UI.CUSTOMIZATIONSCREEN.TASKSETNAMES.CAVE_DEFAULT"
msgid "Underground"
msgstr "地下"

#. STRINGS.UI.CUSTOMIZATIONSCREEN.TASKSETNAMES.CLASSIC
msgctxt "STRINGS.UI.CUSTOMIZATIONSCREEN.TASKSETNAMES.CLASSIC"
msgid "Classic"
msgstr "经典"

#. STRINGS.UI.CUSTOMIZATIONSCREEN.TASKSETNAMES.DEFAULT
msgctxt "STRINGS.UI.CUSTOMIZATIONSCREEN.TASKSETNAMES.DEFAULT"
msgid "Together"
msgstr "联机版"

#. STRINGS.UI.CUSTOMIZATIONSCREEN.TASK_SET
msgctxt "STRINGS.UI.CUSTOMIZATIONSCREEN.TASK_SET"
msgid "Biomes"
msgstr "生物群落"

#. STRINGS.UI.CUSTOMIZATIONSCREEN.WEATHER
msgctxt "STRINGS.UI.CUSTOMIZATIONSCREEN.WEATHER"
msgid "Rain"
msgstr "雨"

#. STRINGS.UI.SANDBOXMENU.CHOICEGLOBAL
msgctxt "STRINGS.UI.SANDBOXMENU.CHOICEGLOBAL"
msgid "Global"
msgstr "全局"

#. STRINGS.UI.SANDBOXMENU.CHOICEMISC
msgctxt "STRINGS.UI.SANDBOXMENU.CHOICEMISC"
msgid "World"
msgstr "世界"

#. STRINGS.UI.SANDBOXMENU.SLIDEDEFAULT
msgctxt "STRINGS.UI.SANDBOXMENU.SLIDEDEFAULT"
msgid "Default"
msgstr "默认"

#. STRINGS.UI.SANDBOXMENU.SLIDELONG
msgctxt "STRINGS.UI.SANDBOXMENU.SLIDELONG"
msgid "Long"
msgstr "长"

#. STRINGS.UI.SANDBOXMENU.SLIDENEVER
msgctxt "STRINGS.UI.SANDBOXMENU.SLIDENEVER"
msgid "None"
msgstr "无"

#. STRINGS.UI.SANDBOXMENU.SLIDEOFTEN
msgctxt "STRINGS.UI.SANDBOXMENU.SLIDEOFTEN"
msgid "More"
msgstr "较多"

#. STRINGS.UI.SANDBOXMENU.SLIDESHORT
msgctxt "STRINGS.UI.SANDBOXMENU.SLIDESHORT"
msgid "Short"
msgstr "短"

#. STRINGS.UI.SANDBOXMENU.WORLDGENERATION_HOSTILE_CREATURES
msgctxt "STRINGS.UI.SANDBOXMENU.WORLDGENERATION_HOSTILE_CREATURES"
msgid "Hostile Creatures"
msgstr "敌对生物"
)po")},
  };
}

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
    Members members = GameScripts();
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
  const WorldOptionsRead read = Read(GameScripts());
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
            "local t = {}\nwhile true do t[#t + 1] = string.rep('x', 65536) .. #t end"),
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
    EXPECT_EQ(Read(GameScripts()).options.master.size(), 5u) << c.what;
  }
}

TEST_F(CustomizeJobTest, AZipThatCannotBeReadIsNamed) {
  // The .po's bytes changed after it was written: its checksum no longer matches.
  std::vector<ZipFixtureMember> members;
  for (const auto& [name, bytes] : GameScripts()) members.push_back({name, bytes, true});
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

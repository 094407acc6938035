#include "tests/support/game_scripts.h"

#include <vector>

#include "core/codepage.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_fixture.h"
#include "world/customize_job.h"

// The game's modules in miniature: what customize.lua asks of class, util, constants, strings,
// the translator and the levels, each a file of its own.
Members GameScriptMembers() {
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
      {"scripts/constants.lua",
       "require 'util'\nLEVELCATEGORY = {SETTINGS = 1, WORLDGEN = 2}\n"
       "LEVELTYPE = {SURVIVAL = 'SURVIVAL', LAVAARENA = 'LAVAARENA'}\n"},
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
      // The presets as the game lists them, each merged with its location's; the game's lists
      // ask its manager of a player's own presets, which a server does not have.
      {"scripts/map/levels.lua",
       "require 'map/locations'\n"
       "local worldgen = {SURVIVAL = {\n"
       "  {id = 'SURVIVAL_TOGETHER', location = 'forest', overrides = {}},\n"
       "  {id = 'SURVIVAL_DEFAULT_PLUS', location = 'forest', overrides = {spiders = 'often'}},\n"
       "  {id = 'DST_CAVE_PLUS', location = 'cave',\n"
       "    overrides = {spiders = 'often', required_setpieces = {'Maxwell5'}}}}}\n"
       "local settings = {SURVIVAL = {\n"
       "  {id = 'SURVIVAL_TOGETHER', location = 'forest', overrides = {}},\n"
       "  {id = 'SURVIVAL_DEFAULT_PLUS', location = 'forest',\n"
       "    overrides = {autumn = 'longseason'}},\n"
       "  {id = 'DST_CAVE_PLUS', location = 'cave', overrides = {weather = 'often'}}},\n"
       "  LAVAARENA = {{id = 'LAVAARENA', location = 'lavaarena', overrides = {}}}}\n"
       "local function List(levels)\n"
       "  return function(leveltype)\n"
       "    local list = {}\n"
       "    for _, level in ipairs(levels[leveltype] or {}) do\n"
       "      table.insert(list, {text = level.id, data = level.id})\n"
       "    end\n"
       "    for _, id in ipairs(CustomPresetManager:GetPresetIDs(1)) do\n"
       "      table.insert(list, {text = id, data = id})\n"
       "    end\n"
       "    return list\n"
       "  end\n"
       "end\n"
       "local function Data(levels)\n"
       "  return function(id)\n"
       "    for _, list in pairs(levels) do\n"
       "      for _, level in ipairs(list) do\n"
       "        if string.lower(level.id) == string.lower(id) then\n"
       "          local overrides = {}\n"
       "          for k, v in pairs(LOCATIONS[level.location].overrides) do overrides[k] = v end\n"
       "          for k, v in pairs(level.overrides) do overrides[k] = v end\n"
       "          return {id = level.id, overrides = overrides}\n"
       "        end\n"
       "      end\n"
       "    end\n"
       "  end\n"
       "end\n"
       "return {GetDataForLocation = function(location) return LOCATIONS[location] end,\n"
       "  GetWorldGenList = List(worldgen), GetSettingsList = List(settings),\n"
       "  GetDataForWorldGenID = Data(worldgen), GetDataForSettingsID = Data(settings)}\n"},
      {"scripts/map/locations.lua",
       "LOCATIONS = {forest = {overrides = {}},\n"
       "  cave = {overrides = {task_set = 'cave_default', weather = 'never'}},\n"
       "  lavaarena = {overrides = {task_set = 'lavaarena_taskset'}}}\n"},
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

Text WriteGameScripts(const Text& gameRoot, const Members& members) {
  std::vector<ZipFixtureMember> list;
  for (const auto& [name, bytes] : members) list.push_back({name, bytes});
  const Text zip = gameRoot + "\\" + kScriptsZip;
  WriteTestFile(zip, ZipFixture(list).data);
  return zip;
}

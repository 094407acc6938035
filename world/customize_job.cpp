#include "world/customize_job.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/codepage.h"
#include "lua/lua_literal.h"
#include "world/po_entries.h"

namespace {

constexpr const char* kPoMember = "scripts/languages/chinese_s.po";

// Every label an option shows comes from these tables: option names from CUSTOMIZATIONSCREEN
// (task set names too), groups and choices from SANDBOXMENU. Only they are translated (see the
// chunk).
constexpr std::string_view kOptionLabels = "STRINGS.UI.CUSTOMIZATIONSCREEN.";
constexpr std::string_view kMenuLabels = "STRINGS.UI.SANDBOXMENU.";

// The game's start-up as far as the world's options need it. The stubs the scripts ask of the
// game's engine are callbacks of the job (see Environment) and ModManager here; the translator
// reads its .po with io.lines and io.open, which it gets for that one file, handed over as
// TAMBERLODE_PO, and loses again. Then customize.lua gives each location's options, with the
// location's defaults where the game has them, as plain tables.
constexpr const char* kCustomizeChunk = R"lua(
local po = TAMBERLODE_PO
TAMBERLODE_PO = nil
local PO_PATH = "scripts/languages/chinese_s.po"
ModManager = {}

require "class"
require "util"
require "constants"
require "tuning"
require "strings"

-- io.lines over a text: its lines without their "\n".
local function Lines(text)
  local position = 1
  return function()
    if position > #text then return nil end
    local stop = string.find(text, "\n", position, true) or #text + 1
    local line = string.sub(text, position, stop - 1)
    position = stop + 1
    return line
  end
end

if po ~= nil then
  resolvefilepath = function(path) return path end
  io = {
    open = function(path) if path == PO_PATH then return {close = function() end} end end,
    lines = function(path) return Lines(path == PO_PATH and po or "") end,
  }
  require "translator"
  LanguageTranslator:LoadPOFile(PO_PATH, "zh")
  -- The tables the .po was cut to, under their own paths: the rest of STRINGS would find nothing.
  TranslateStringTable({UI = {
    CUSTOMIZATIONSCREEN = STRINGS.UI.CUSTOMIZATIONSCREEN,
    SANDBOXMENU = STRINGS.UI.SANDBOXMENU,
  }})
  io = nil
  resolvefilepath = nil
end

local customize = require "map/customize"

local function Rows(options)
  local rows = {}
  for i, option in ipairs(options) do
    local choices = {}
    if type(option.options) == "table" then
      for j, choice in ipairs(option.options) do
        choices[j] = {data = choice.data, label = choice.text}
      end
    end
    rows[i] = {
      name = option.name,
      label = STRINGS.UI.CUSTOMIZATIONSCREEN[string.upper(option.name)],
      group = option.group,
      grouplabel = option.grouplabel,
      default = option.default,
      choices = choices,
    }
  end
  return rows
end

local function Location(location, is_master_world)
  local worldgen = customize.GetWorldGenOptionsWithLocationDefaults or customize.GetWorldGenOptions
  local settings = customize.GetWorldSettingsOptionsWithLocationDefaults
    or customize.GetWorldSettingsOptions
  return {
    worldgen = Rows(worldgen(location, is_master_world)),
    settings = Rows(settings(location, is_master_world)),
  }
end

-- The presets a worldgenoverride.lua may name, each with its overrides as the server takes them
-- (merged with its location's). A dedicated server has no custom presets of a player's profile.
local function Presets()
  local presets = {worldgen = {}, settings = {}}
  local Levels = require "map/levels"
  if type(LEVELTYPE) ~= "table" then return presets end
  if CustomPresetManager == nil then
    CustomPresetManager = {
      GetPresetIDs = function() return {} end,
      LoadCustomPreset = function() end,
    }
  end
  local kinds = {
    {presets.worldgen, Levels.GetWorldGenList, Levels.GetDataForWorldGenID},
    {presets.settings, Levels.GetSettingsList, Levels.GetDataForSettingsID},
  }
  for _, kind in ipairs(kinds) do
    local into, list, data = kind[1], kind[2], kind[3]
    if type(list) == "function" and type(data) == "function" then
      local seen = {}
      for _, leveltype in pairs(LEVELTYPE) do
        for _, item in ipairs(list(leveltype) or {}) do
          local id = item.data
          if type(id) == "string" and not seen[string.lower(id)] then
            seen[string.lower(id)] = true
            local level = data(id)
            if type(level) == "table" and type(level.overrides) == "table" then
              local overrides = {}
              for name, value in pairs(level.overrides) do
                local valuetype = type(value)
                if type(name) == "string" and (valuetype == "string" or valuetype == "number"
                    or valuetype == "boolean") then
                  overrides[name] = value
                end
              end
              into[#into + 1] = {id = id, overrides = overrides}
            end
          end
        end
      end
    end
  end
  return presets
end

return {
  forest = Location("forest", true),
  cave = Location("cave", false),
  presets = Presets(),
}
)lua";

// The member a module name stands for, as the game's loader finds it: dots and backslashes are
// folders.
std::string ModuleMember(std::string name) {
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '.' || c == '\\'; }, '/');
  return "scripts/" + name + ".lua";
}

LuaData Constant(bool value) {
  return LuaData::Boolean(value);
}

Text TextOf(const LuaData& value, const Text& otherwise) {
  return value.kind == LuaData::Kind::String ? value.string : otherwise;
}

// The rows of one kind, as the chunk returns them, in the game's order.
void AddRows(const LuaData& rows, WorldOptionKind kind, std::vector<WorldOption>& options) {
  int order = 0;
  for (const LuaData* row : rows.Sequence()) {
    const LuaData& name = row->Field("name");
    if (name.kind != LuaData::Kind::String) continue;
    WorldOption option;
    option.name = name.string;
    option.label = TextOf(row->Field("label"), name.string);
    option.kind = kind;
    option.group = TextOf(row->Field("group"), Text());
    option.groupLabel = TextOf(row->Field("grouplabel"), option.group);
    option.order = ++order;
    option.defaultValue = row->Field("default");
    for (const LuaData* choice : row->Field("choices").Sequence()) {
      const LuaData& data = choice->Field("data");
      if (data.IsNil()) continue;
      option.choices.push_back(
          {data, TextOf(choice->Field("label"), TextOf(data, LuaLiteral(data)))});
    }
    options.push_back(std::move(option));
  }
}

std::vector<WorldPreset> PresetsOf(const LuaData& presets) {
  std::vector<WorldPreset> read;
  for (const LuaData* preset : presets.Sequence()) {
    const LuaData& id = preset->Field("id");
    const LuaData& overrides = preset->Field("overrides");
    if (id.kind == LuaData::Kind::String && overrides.kind == LuaData::Kind::Table) {
      read.push_back({id.string, overrides});
    }
  }
  return read;
}

std::vector<WorldOption> LocationOptions(const LuaData& location) {
  std::vector<WorldOption> options;
  AddRows(location.Field("worldgen"), WorldOptionKind::Worldgen, options);
  AddRows(location.Field("settings"), WorldOptionKind::Settings, options);
  return options;
}

}  // namespace

SandboxLimits CustomizeLimits() {
  return SandboxLimits{50'000'000, std::size_t{128} << 20, std::chrono::seconds(5)};
}

WorldOptionsRead ReadWorldOptions(const Text& scriptsZip, LuaSandbox& sandbox,
                                  const SandboxLimits& limits) {
  WorldOptionsRead read;
  ZipArchive zip;
  read.zipFault = zip.Open(scriptsZip);
  if (read.zipFault != ZipFault::None) {
    read.problem = WorldOptionsProblem::Archive;
    return read;
  }
  Bytes po;
  const ZipFault poFault = zip.Read(kPoMember, po);
  // Without the .po the game shows its English labels; a .po that is there must be readable.
  if (poFault != ZipFault::None && poFault != ZipFault::NoSuchMember) {
    read.problem = WorldOptionsProblem::Archive;
    read.zipFault = poFault;
    read.member = kPoMember;
    return read;
  }

  // The last module the scripts asked for that could not be read, and why.
  std::string missingModule;
  std::string missingMember;
  ZipFault missingFault = ZipFault::None;
  SandboxGlobals globals;
  globals.libraries = {.base = true, .string = true, .table = true, .math = true};
  if (poFault == ZipFault::None) {
    globals.strings = {{"TAMBERLODE_PO", PickPoEntries(po.data, {kOptionLabels, kMenuLabels})}};
    po = Bytes();  // some 18 MB, of which the scripts need a few thousand bytes
  }
  globals.callbacks = {
      {"IsNotConsole", [](const std::vector<LuaData>&) { return Constant(true); }},
      {"IsConsole", [](const std::vector<LuaData>&) { return Constant(false); }},
      {"IsPS4", [](const std::vector<LuaData>&) { return Constant(false); }},
      // strict.lua's declaration of a global, which this job does not load.
      {"global", [](const std::vector<LuaData>&) { return LuaData(); }},
      {"print", [](const std::vector<LuaData>&) { return LuaData(); }},
  };
  globals.modules = [&](const std::string& name) -> std::optional<std::string> {
    const std::string member = ModuleMember(name);
    Bytes text;
    const ZipFault fault = zip.Read(member, text);
    if (fault == ZipFault::None) return std::move(text.data);
    missingModule = name;
    missingMember = member;
    missingFault = fault;
    return std::nullopt;
  };
  globals.limits = limits;
  SandboxRun run = sandbox.Run(kCustomizeChunk, "=world options", globals, DataShape{},
                               [](std::string_view text) { return Utf8RunsToAnsi(text); });
  if (!run.finished) {
    read.message = Utf8RunsToAnsi(run.error);
    read.limit = run.limit;
    if (run.limit != SandboxLimit::None) {
      read.problem = WorldOptionsProblem::Limit;
    } else if (!missingModule.empty() &&
               run.error.find("module '" + missingModule + "' not found") != std::string::npos) {
      read.problem = WorldOptionsProblem::Archive;
      read.zipFault = missingFault;
      read.member = missingMember;
    } else {
      read.problem = WorldOptionsProblem::Script;
    }
    return read;
  }
  read.options.master = LocationOptions(run.returned.Field("forest"));
  read.options.caves = LocationOptions(run.returned.Field("cave"));
  const LuaData& presets = run.returned.Field("presets");
  read.options.presets = {PresetsOf(presets.Field("worldgen")),
                          PresetsOf(presets.Field("settings"))};
  if (read.options.master.empty() && read.options.caves.empty()) {
    read.problem = WorldOptionsProblem::NoOptions;
  }
  return read;
}

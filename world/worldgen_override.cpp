#include "world/worldgen_override.h"

#include "core/codepage.h"
#include "lua/lua_literal.h"

namespace {

constexpr const char* kIndent = "    ";

bool IsTrue(const LuaData& value) {
  return value.kind == LuaData::Kind::Boolean && value.boolean;
}

bool IsKey(const LuaData& key, std::string_view name) {
  return key.kind == LuaData::Kind::String && key.string == name;
}

// The overrides table of a file's table, nil when it has none.
const LuaData& OverridesOf(const LuaData& file) {
  return file.Field("overrides");
}

// The settings the server forces for the old game modes of cluster.ini at every start, before it
// merges worldgenoverride.lua again (the game's savefileupgrades.lua).
struct ModeSetting {
  const char* mode;
  const char* name;
  const char* value;
};
constexpr ModeSetting kModeSettings[] = {
    {"wilderness", "spawnmode", "scatter"},     {"wilderness", "basicresource_regrowth", "always"},
    {"wilderness", "ghostsanitydrain", "none"}, {"wilderness", "ghostenabled", "none"},
    {"wilderness", "resettime", "none"},        {"endless", "basicresource_regrowth", "always"},
    {"endless", "ghostsanitydrain", "none"},    {"endless", "portalresurection", "always"},
    {"endless", "resettime", "none"},
};

// The preset of the file's key (or of its preset), as the server looks it up; none when the file
// is not enabled or names none the game has.
const WorldPreset* FilePreset(const std::vector<WorldPreset>& presets, const LuaData& file,
                              std::string_view key) {
  if (!IsTrue(file.Field("override_enabled"))) return nullptr;
  const LuaData& own = file.Field(key);
  const LuaData& id = own.IsNil() ? file.Field("preset") : own;
  return id.kind == LuaData::Kind::String ? FindWorldPreset(presets, id.string) : nullptr;
}

// The shard's worldgenoverride.lua as the server will read it: the owner's, or where there is
// none the one a generation gives a Caves shard without level data.
LuaData EffectiveWorldgenFile(WorldShard shard, const ShardWorldFiles& files) {
  if (!files.worldgenOverride.IsNil() || shard == WorldShard::Master ||
      !files.levelDataOverride.IsNil()) {
    return files.worldgenOverride;
  }
  return LuaData::Table({{LuaData::String("override_enabled"), LuaData::Boolean(true)},
                         {LuaData::String("preset"), LuaData::String("DST_CAVE")}});
}

// The entries of the file the program writes where the owner has none and nothing was set.
std::optional<std::vector<LuaField>> UntouchedCluster(WorldShard shard,
                                                      const ShardWorldFiles& files) {
  const LuaData file = EffectiveWorldgenFile(shard, files);
  if (file.IsNil()) return std::nullopt;
  return file.fields;
}

Text Entry(const LuaData& key, const LuaData& value, const char* indent) {
  return indent + LuaKey(key) + " = " + LuaLiteral(value) + ",\n";
}

}  // namespace

LuaData ClusterDefaultValues(const ShardWorld& world, const ShardWorldFiles& files) {
  const LuaData file = EffectiveWorldgenFile(world.shard, files);
  const WorldPreset* worldgen = FilePreset(world.presets.worldgen, file, "worldgen_preset");
  const WorldPreset* settings = FilePreset(world.presets.settings, file, "settings_preset");
  // Both presets found: their data replaces the level data.
  const bool replaced = worldgen != nullptr && settings != nullptr;
  std::vector<LuaField> values;
  for (const WorldOption& option : world.options) {
    const auto first = [&]() -> LuaData {
      for (const WorldPreset* preset : {settings, worldgen}) {
        if (preset == nullptr) continue;
        if (const LuaData& value = preset->overrides.Field(option.name); !value.IsNil()) {
          return value;
        }
      }
      for (const ModeSetting& forced : kModeSettings) {
        if (world.gameMode == forced.mode && option.name == forced.name) {
          return LuaData::String(forced.value);
        }
      }
      if (!replaced) {
        const LuaData& level = OverridesOf(files.levelDataOverride).Field(option.name);
        if (!level.IsNil()) return level;
      }
      return option.defaultValue;
    };
    values.push_back({LuaData::String(option.name), first()});
  }
  return LuaData::Table(std::move(values));
}

LuaData OpeningWorldValues(const ShardWorld& world, const ShardWorldFiles& files) {
  const LuaData defaults = ClusterDefaultValues(world, files);
  const LuaData& file = files.worldgenOverride;
  const bool enabled = IsTrue(file.Field("override_enabled"));
  std::vector<LuaField> values;
  for (const WorldOption& option : world.options) {
    const LuaData& own = enabled ? OverridesOf(file).Field(option.name) : LuaData();
    values.push_back(
        {LuaData::String(option.name), own.IsNil() ? defaults.Field(option.name) : own});
  }
  return LuaData::Table(std::move(values));
}

std::optional<std::vector<LuaField>> WorldgenOverrideEntries(const ShardWorld& world,
                                                             const LuaData& chosen,
                                                             const ShardWorldFiles& files) {
  const LuaData& owner = files.worldgenOverride;
  if (chosen.kind != LuaData::Kind::Table) {
    return owner.IsNil() ? UntouchedCluster(world.shard, files) : std::nullopt;
  }
  const LuaData applied = OpeningWorldValues(world, files);
  const auto setHere = [&](const LuaData& key) {
    const bool option =
        key.kind == LuaData::Kind::String && FindWorldOption(world.options, key.string) != nullptr;
    return option ? chosen.Field(key.string) : LuaData();
  };
  // The owner's overrides stay, those set here with the value set; the others set here follow
  // where the server would apply another value without them. The file is switched on: where the
  // owner had it off, its overrides of options not set here take the value the server applies now,
  // so the world changes only where the owner changed it.
  const bool enabled = IsTrue(owner.Field("override_enabled"));
  std::vector<LuaField> overrides;
  for (const LuaField& entry : OverridesOf(owner).fields) {
    LuaData value = setHere(entry.key);
    if (value.IsNil() && !enabled && entry.key.kind == LuaData::Kind::String) {
      value = applied.Field(entry.key.string);
    }
    overrides.push_back({entry.key, value.IsNil() ? entry.value : value});
  }
  for (const WorldOption& option : world.options) {
    const LuaData& value = chosen.Field(option.name);
    if (value.IsNil() || !OverridesOf(owner).Field(option.name).IsNil()) continue;
    if (!(value == applied.Field(option.name))) {
      overrides.push_back({LuaData::String(option.name), value});
    }
  }
  if (owner.IsNil() && overrides.empty()) return UntouchedCluster(world.shard, files);

  const LuaData file = EffectiveWorldgenFile(world.shard, files);
  std::vector<LuaField> entries = {{LuaData::String("override_enabled"), LuaData::Boolean(true)}};
  for (const LuaField& entry : file.fields) {
    if (!IsKey(entry.key, "override_enabled") && !IsKey(entry.key, "overrides")) {
      entries.push_back(entry);
    }
  }
  if (!overrides.empty()) {
    entries.push_back({LuaData::String("overrides"), LuaData::Table(std::move(overrides))});
  }
  return entries;
}

Text WorldgenOverrideText(const std::vector<LuaField>& entries) {
  // The overrides one to a line; every other entry on a line of its own.
  Text text = "return {\n";
  for (const LuaField& entry : entries) {
    const bool overrides = entry.key.kind == LuaData::Kind::String &&
                           entry.key.string == "overrides" &&
                           entry.value.kind == LuaData::Kind::Table;
    if (!overrides) {
      text += Entry(entry.key, entry.value, kIndent);
      continue;
    }
    const Text inner = Text(kIndent) + kIndent;
    text += Text(kIndent) + "overrides = {\n";
    for (const LuaField& override : entry.value.fields) {
      text += Entry(override.key, override.value, inner.c_str());
    }
    text += Text(kIndent) + "},\n";
  }
  return text + "}\n";
}

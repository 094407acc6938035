#include "world/worldgen_override.h"

#include "core/codepage.h"
#include "lua/lua_literal.h"

namespace {

constexpr const char* kIndent = "    ";

bool IsTrue(const LuaData& value) {
  return value.kind == LuaData::Kind::Boolean && value.boolean;
}

// The overrides table of a file's table, nil when it has none.
const LuaData& OverridesOf(const LuaData& file) {
  return file.Field("overrides");
}

// What the server uses for the option when worldgenoverride.lua does not set it.
const LuaData& Baseline(const WorldOption& option, const LuaData& levelDataOverride) {
  const LuaData& level = OverridesOf(levelDataOverride).Field(option.name);
  return level.IsNil() ? option.defaultValue : level;
}

// The entries of the file the program writes where the owner has none and nothing was set.
std::optional<std::vector<LuaField>> UntouchedCluster(WorldShard shard) {
  if (shard == WorldShard::Master) return std::nullopt;
  return std::vector<LuaField>{{LuaData::String("override_enabled"), LuaData::Boolean(true)},
                               {LuaData::String("preset"), LuaData::String("DST_CAVE")}};
}

Text Entry(const LuaData& key, const LuaData& value, const char* indent) {
  return indent + LuaKey(key) + " = " + LuaLiteral(value) + ",\n";
}

}  // namespace

LuaData OpeningWorldValues(const std::vector<WorldOption>& options, const LuaData& worldgenOverride,
                           const LuaData& levelDataOverride) {
  const bool enabled = IsTrue(worldgenOverride.Field("override_enabled"));
  std::vector<LuaField> values;
  for (const WorldOption& option : options) {
    const LuaData& own = enabled ? OverridesOf(worldgenOverride).Field(option.name) : LuaData();
    values.push_back(
        {LuaData::String(option.name), own.IsNil() ? Baseline(option, levelDataOverride) : own});
  }
  return LuaData::Table(std::move(values));
}

std::optional<std::vector<LuaField>> WorldgenOverrideEntries(
    WorldShard shard, const std::vector<WorldOption>& options, const LuaData& chosen,
    const LuaData& owner, const LuaData& levelDataOverride) {
  if (chosen.kind != LuaData::Kind::Table) {
    return owner.IsNil() ? UntouchedCluster(shard) : std::nullopt;
  }
  const auto setHere = [&](const LuaData& key) {
    return key.kind == LuaData::Kind::String && FindWorldOption(options, key.string) != nullptr &&
           !chosen.Field(key.string).IsNil();
  };
  std::vector<LuaField> overrides;
  for (const LuaField& entry : OverridesOf(owner).fields) {
    if (!setHere(entry.key)) overrides.push_back(entry);
  }
  for (const WorldOption& option : options) {
    const LuaData& value = chosen.Field(option.name);
    if (!value.IsNil() && !(value == Baseline(option, levelDataOverride))) {
      overrides.push_back({LuaData::String(option.name), value});
    }
  }
  if (owner.IsNil() && overrides.empty()) return UntouchedCluster(shard);

  std::vector<LuaField> entries = {{LuaData::String("override_enabled"), LuaData::Boolean(true)}};
  const LuaData& preset = owner.Field("preset");
  if (!preset.IsNil()) {
    entries.push_back({LuaData::String("preset"), preset});
  } else if (owner.IsNil() && shard == WorldShard::Caves) {
    entries.push_back({LuaData::String("preset"), LuaData::String("DST_CAVE")});
  }
  for (const LuaField& entry : owner.fields) {
    const bool written = entry.key.kind == LuaData::Kind::String &&
                         (entry.key.string == "override_enabled" || entry.key.string == "preset" ||
                          entry.key.string == "overrides");
    if (!written) entries.push_back(entry);
  }
  if (!overrides.empty()) {
    entries.push_back({LuaData::String("overrides"), LuaData::Table(std::move(overrides))});
  }
  return entries;
}

std::optional<Text> BuildWorldgenOverride(WorldShard shard, const std::vector<WorldOption>& options,
                                          const LuaData& chosen, const LuaData& owner,
                                          const LuaData& levelDataOverride) {
  const std::optional<std::vector<LuaField>> entries =
      WorldgenOverrideEntries(shard, options, chosen, owner, levelDataOverride);
  if (!entries) return std::nullopt;
  return WorldgenOverrideText(*entries);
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

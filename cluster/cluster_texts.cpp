#include "cluster/cluster_texts.h"

#include <algorithm>
#include <array>

#include "cluster/mod_option_values.h"
#include "lua/lua_literal.h"
#include "lua/lua_record.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Placeholders of the template, in the order in which they are tried at each position.
constexpr std::array<const char*, 7> kPlaceholders = {
    "服务器名称", "服务器密码", "服务器描述", "人数", "模式", "对战", "控制台"};

}  // namespace

Text ClusterIniTemplate(const Text& clusterKey) {
  static const char* const kLines[] = {
      "[GAMEPLAY]",
      "game_mode = 模式",
      "max_players = 人数",
      "pvp = 对战",
      "pause_when_empty = true",
      "",
      "[NETWORK]",
      "cluster_description = 服务器描述",
      "cluster_name = 服务器名称",
      "cluster_intention = cooperative",
      "cluster_password = 服务器密码",
      "",
      "[MISC]",
      "console_enabled = 控制台",
      "",
      "[SHARD]",
      "shard_enabled = true",
      "bind_ip = 127.0.0.1",
      "master_ip = 127.0.0.1",
      "master_port = 10889",
  };
  Text text;
  for (const char* line : kLines) text += Text(line) + kCrLf;
  return text + "cluster_key = " + clusterKey + kCrLf;
}

Text GameModeWord(std::int32_t gameMode) {
  switch (gameMode) {
    case 2:
      return "wilderness";
    case 3:
      return "endless";
    default:
      // 0 stands while 生存模式 is shown checked, so it is survival too.
      return "survival";
  }
}

Text BuildClusterIni(const ClusterForm& form, const Text& clusterKey) {
  const std::array<Text, 7> values = {
      form.clusterName.empty() ? Text("饥荒小队") : form.clusterName,
      form.clusterPassword,
      form.clusterDescription.empty() ? Text("This server is super duper!")
                                      : form.clusterDescription,
      IntToText(form.maxPlayers == 0 ? 12 : form.maxPlayers),
      GameModeWord(form.gameMode),
      form.pvp ? "true" : "false",
      form.consoleEnabled ? "true" : "false",
  };
  // One pass over the template: a value goes in once and is never searched for a placeholder.
  const Text source = ClusterIniTemplate(clusterKey);
  Text result;
  size_t p = 0;
  while (p < source.size()) {
    bool replaced = false;
    for (size_t i = 0; i < kPlaceholders.size() && !replaced; ++i) {
      const Text placeholder = kPlaceholders[i];
      if (source.compare(p, placeholder.size(), placeholder) == 0) {
        result += values[i];
        p += placeholder.size();
        replaced = true;
      }
    }
    if (replaced) continue;
    int step = CharacterStep(source, p);
    if (step == 0) step = 1;
    result.append(source, p, static_cast<size_t>(step));
    p += static_cast<size_t>(step);
  }
  return result;
}

const std::vector<Text>& ClusterIniFormKeys() {
  static const std::vector<Text> keys = {"game_mode",           "max_players",  "pvp",
                                         "cluster_description", "cluster_name", "cluster_password",
                                         "console_enabled",     "cluster_key"};
  return keys;
}

bool OverridesKeyNames(const LuaData& key, const Text& modKey) {
  return key.kind == LuaData::Kind::String &&
         (key.string == modKey || "workshop-" + key.string == modKey);
}

LuaData OverridesKeyOf(const LuaData& owner, const Text& modKey) {
  LuaData variant;
  for (const LuaField& entry : owner.fields) {
    if (entry.key.kind == LuaData::Kind::String && entry.key.string == modKey) return entry.key;
    if (variant.IsNil() && OverridesKeyNames(entry.key, modKey)) variant = entry.key;
  }
  return variant;
}

std::vector<LuaField> ModOverridesEntries(const std::vector<Text>& ticked,
                                          const std::vector<ListedMod>& listed,
                                          const LuaData& owner,
                                          const std::map<Text, LuaData>& chosen) {
  std::vector<LuaField> entries;
  std::vector<LuaData> used;
  for (const Text& modKey : ticked) {
    LuaData key = OverridesKeyOf(owner, modKey);
    if (!key.IsNil()) used.push_back(key);
    LuaData entry = key.IsNil() ? LuaData::Table({}) : owner.Field(key);
    if (key.IsNil()) key = LuaData::String(modKey);
    if (entry.kind != LuaData::Kind::Table) entry = LuaData::Table({});
    const auto row = std::find_if(listed.begin(), listed.end(),
                                  [&](const ListedMod& mod) { return mod.key == modKey; });
    const auto values = chosen.find(modKey);
    if (values != chosen.end() && row != listed.end()) {
      const LuaData options = LuaData::String("configuration_options");
      entry = WithField(std::move(entry), options,
                        ConfigurationToWrite(row->options, values->second, entry.Field(options)));
    }
    entry = WithField(std::move(entry), LuaData::String("enabled"), LuaData::Boolean(true));
    entries.push_back({std::move(key), std::move(entry)});
  }
  for (const LuaField& entry : owner.fields) {
    if (std::find(used.begin(), used.end(), entry.key) != used.end()) continue;
    const bool listedMod = std::any_of(listed.begin(), listed.end(), [&](const ListedMod& mod) {
      return OverridesKeyNames(entry.key, mod.key);
    });
    if (!listedMod) entries.push_back(entry);
  }
  return entries;
}

Text BuildModOverrides(const std::vector<Text>& ticked, const std::vector<ListedMod>& listed,
                       const LuaData& owner, const std::map<Text, LuaData>& chosen) {
  return ModOverridesText(ModOverridesEntries(ticked, listed, owner, chosen));
}

Text ModOverridesText(const std::vector<LuaField>& entries) {
  Text body;
  for (const LuaField& entry : entries) {
    body += (body.empty() ? "" : kCrLf) +
            ("  [" + LuaLiteral(entry.key) + "]=" + LuaLiteral(entry.value) + ",");
  }
  return Text("return {") + kCrLf + body + kCrLf + "  }";
}

const std::vector<Text>& PlayerCountItems() {
  static const std::vector<Text> items = {"6", "12", "24", "36", "48", "64"};
  return items;
}

const Text& MasterServerIniText() {
  static const Text text =
      "\n[NETWORK]\nserver_port = 11000\n\n[SHARD]\nis_master = true\n\n[STEAM]\n"
      "master_server_port = 27018\nauthentication_port = 8768\n";
  return text;
}

const Text& CavesServerIniText() {
  static const Text text =
      "\n[NETWORK]\nserver_port = 11001\n\n[SHARD]\nis_master = false\nname = Caves\n\n[STEAM]\n"
      "master_server_port = 27019\nauthentication_port = 8769\n";
  return text;
}

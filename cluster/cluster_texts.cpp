#include "cluster/cluster_texts.h"

#include <array>
#include <cstdio>

namespace {

constexpr const char* kCrLf = "\r\n";

// Placeholders of the template, in the order in which they are tried at each position.
constexpr std::array<const char*, 7> kPlaceholders = {
    "服务器名称", "服务器密码", "服务器描述", "人数", "模式", "对战", "控制台"};

// Lua string body of a key: backslash, double quote and control bytes escaped. Second bytes of
// two-byte characters are left alone: they are part of a character, not a backslash.
Text LuaStringBody(const Text& key) {
  Text body;
  size_t p = 0;
  while (p < key.size()) {
    int step = CharacterStep(key, p);
    if (step == 0) step = 1;
    unsigned char byte = static_cast<unsigned char>(key[p]);
    if (step == 2) {
      body.append(key, p, 2);
    } else if (byte == '\\' || byte == '"') {
      body += '\\';
      body += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\%03u", static_cast<unsigned>(byte));
      body += escaped;
    } else {
      body += static_cast<char>(byte);
    }
    p += static_cast<size_t>(step);
  }
  return body;
}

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

Text BuildClusterIni(const ClusterSettings& settings, const Text& clusterKey) {
  const std::array<Text, 7> values = {
      settings.ClusterName.empty() ? Text("饥荒小队") : settings.ClusterName,
      settings.ClusterPassword,
      settings.ClusterDescription.empty() ? Text("This server is super duper!")
                                          : settings.ClusterDescription,
      IntToText(settings.MaxPlayers == 0 ? 12 : settings.MaxPlayers),
      GameModeWord(settings.GameMode),
      settings.Pvp ? "true" : "false",
      settings.ConsoleEnabled ? "true" : "false",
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

Text BuildModOverrides(const TextArray& keys) {
  Text body;
  for (int i = 1; i <= keys.Count(); ++i) {
    if (i > 1) body += kCrLf;
    body += "  [\"" + LuaStringBody(keys.Item(i)) + "\"]={enabled=true},";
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

const Text& CavesWorldgenOverrideText() {
  static const Text text =
      "return {\n    override_enabled = true,\n    preset = \"DST_CAVE\",\n}\n";
  return text;
}

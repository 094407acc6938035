#include "world/world_option.h"

#include <algorithm>

const std::vector<WorldOption>& ShardOptions(const WorldOptions& options, WorldShard shard) {
  return shard == WorldShard::Master ? options.master : options.caves;
}

const char* ShardLocation(WorldShard shard) {
  return shard == WorldShard::Master ? "forest" : "cave";
}

const WorldOption* FindWorldOption(const std::vector<WorldOption>& options, const Text& name) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [&](const WorldOption& option) { return option.name == name; });
  return found == options.end() ? nullptr : &*found;
}

const WorldPreset* FindWorldPreset(const std::vector<WorldPreset>& presets, const Text& id) {
  // ASCII letters only, as Lua's lower sees the game's UTF-8; a double byte's trail byte stays.
  const auto lower = [](Text text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0x81) {
        ++i;
      } else if (c >= 'A' && c <= 'Z') {
        text[i] = static_cast<char>(c - 'A' + 'a');
      }
    }
    return text;
  };
  const Text wanted = lower(id);
  const auto found = std::find_if(presets.begin(), presets.end(), [&](const WorldPreset& preset) {
    return lower(preset.id) == wanted;
  });
  return found == presets.end() ? nullptr : &*found;
}

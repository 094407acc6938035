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

// The options read from the game's scripts are kept in the program's run folder, keyed by the
// zip they came from (its path, size and time): only the first opening after a game update runs
// the scripts.
#pragma once

#include <cstdint>
#include <optional>

#include "core/text.h"
#include "world/world_option.h"

inline constexpr const char* kWorldOptionsCacheName = "world_options.cache";

struct ScriptsStamp {
  Text path;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  bool operator==(const ScriptsStamp&) const = default;
};

// The zip's stamp; none when there is no file at the path.
std::optional<ScriptsStamp> StampOf(const Text& scriptsZip);

// The options kept for a zip of that stamp; none when the cache holds another or cannot be read.
std::optional<WorldOptions> CachedWorldOptions(const Text& cacheFile, const ScriptsStamp& stamp);
// Keeps the options in place of what the cache held; false when the file cannot be written.
bool CacheWorldOptions(const Text& cacheFile, const ScriptsStamp& stamp,
                       const WorldOptions& options);

// A mod's version as the game compares it when a player joins: the player's game lets them in when
// the server's copy and their own have the same version, or when the newer of the two declares
// the older compatible (version_compatible, by default the version itself). Versions are compared
// as the game's Lua compares strings, trimmed and in lower case.
#pragma once

#include <optional>

#include "core/text.h"

struct ModVersion {
  Text version;     // trimmed, in lower case
  Text compatible;  // the oldest version it accepts, the same way
};

// The version as the game keeps it, from what a modinfo.lua declares: version_compatible counts
// only when it is a string.
ModVersion GameModVersion(const Text& version, const std::optional<Text>& versionCompatible);
// Whether a player whose copy is the client's may join a server whose copy is the server's.
bool VersionsJoin(const ModVersion& server, const ModVersion& client);

#include "mods/mod_version.h"

#include <string_view>

namespace {

// The game's TrimString and string.lower: C's white space and ASCII letters.
Text AsTheGameKeepsIt(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  Text kept(text);
  for (char& c : kept) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return kept;
}

// Lua 5.1 compares strings byte by byte in the C locale the game runs in.
bool AtLeast(const Text& a, const Text& b) {
  return a.compare(b) >= 0;
}

}  // namespace

ModVersion GameModVersion(const Text& version, const std::optional<Text>& versionCompatible) {
  const Text kept = AsTheGameKeepsIt(version);
  return {kept, versionCompatible ? AsTheGameKeepsIt(*versionCompatible) : kept};
}

bool VersionsJoin(const ModVersion& server, const ModVersion& client) {
  // ModIndex:DoesModExist on the joining player's game.
  if (AtLeast(server.version, client.version)) return AtLeast(client.version, server.compatible);
  return AtLeast(server.version, client.compatible);
}

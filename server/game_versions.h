// The builds of the installed game and its dedicated server, from each root's version.txt (one
// number, the build, as the server's log header gives it too). A server older than the players'
// games cannot be joined: the game updates itself, the dedicated server does not.
#pragma once

#include <optional>

#include "core/text.h"

// The build in the root's version.txt; none when there is none to read.
std::optional<long long> GameBuild(const Text& gameRoot);

// What the owner is told when the server's build is older than the client's: both numbers and
// how to update; empty when it is not (or either is unknown).
Text OlderServerText(const Text& clientRoot, const Text& serverRoot);

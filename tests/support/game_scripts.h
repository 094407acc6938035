// The game's scripts in miniature, as the tests write them into a game root's scripts.zip: a
// customize.lua with both groups, options for one location or both, location defaults reached
// through a chain of requires, choices that differ per location, and a .po with a few entries.
#pragma once

#include <map>
#include <string>

#include "core/text.h"

using Members = std::map<std::string, std::string>;

// The members by name.
Members GameScriptMembers();
// Writes them as data\databundles\scripts.zip of the game root; the zip's path.
Text WriteGameScripts(const Text& gameRoot, const Members& members = GameScriptMembers());

// Where the game finds mods: the client's mods folder, whose subfolders are mods named by their
// folder, and each Steam library's Workshop content of the game, whose subfolders "<id>" are the
// mods "workshop-<id>". The game reads only <mod folder>\modinfo.lua of each, so nothing deeper
// is looked at.
#pragma once

#include <vector>

#include "core/text.h"
#include "mods/mod_info.h"

struct ModSource {
  Text folder;
  bool workshop = false;        // Steam Workshop content: a subfolder "<id>" is "workshop-<id>"
  Text locale = kWeGameLocale;  // what its mods' files see as the game's locale
  bool operator==(const ModSource&) const = default;
};

// One mod folder of a source.
struct ModFolder {
  Text key;     // the mod's name as the game gives it (see ListedMod::key)
  Text folder;  // its path
};

// The locale the client's edition gives mods (see kWeGameLocale).
Text ModLocaleOf(const Text& clientRoot);
// The sources of a client: its mods folder, then for the Steam edition the Workshop content folder
// of each Steam library (see SteamLibraries) that has one, each folder once.
std::vector<ModSource> ModSourcesOf(const Text& clientRoot, const std::vector<Text>& steamRoots);
// The mod folders of the source, one level deep, in the order the list shows them (see
// VisitedBefore); in Workshop content only the folders named by a number. A source that cannot
// be listed gives none.
std::vector<ModFolder> ModFoldersOf(const ModSource& source);
// The order of a folder's mods, the same on every build: as NTFS lists names (UTF-16 code units,
// ASCII letters without case), names equal so by their bytes.
bool VisitedBefore(const Text& a, const Text& b);

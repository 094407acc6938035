// Steam's libraries, where the Steam edition of the game and its Workshop content lie: the library
// that holds the client (a root "<library>\steamapps\common\<game folder>"), and those each Steam
// root's libraryfolders.vdf lists.
#pragma once

#include <string>
#include <vector>

#include "core/text.h"

// The game's number on Steam, the name of its folder in Workshop content.
inline const Text kGameWorkshopId = "322330";

// The library folders a libraryfolders.vdf lists, in its order and as it writes them (escapes
// undone, in the user's form of paths): the current format's blocks with a "path" key, and the
// old format's numbered keys whose value is the path. The file's bytes are UTF-8.
std::vector<Text> LibrariesInVdf(const std::string& vdf);
// The libraries of the client and the Steam roots: those the roots' steamapps\libraryfolders.vdf
// and config\libraryfolders.vdf list (as they write them), each root itself, and the client's
// library; each folder once, however many names lead to it.
std::vector<Text> SteamLibraries(const Text& clientRoot, const std::vector<Text>& steamRoots);
// The library's Workshop content folder of the game.
Text WorkshopContentOf(const Text& library);

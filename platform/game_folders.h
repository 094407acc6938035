// Where the game keeps what the program reads and writes for it: Steam's places (the Steam
// edition's libraries hold the game and its Workshop content), which edition a client is, and the
// folder in which the dedicated server looks for clusters. Windows: the documents folder's
// "Klei\DoNotStarveTogetherRail" for WeGame's edition, "Klei\DoNotStarveTogether" for Steam's.
// Linux: "$HOME/.klei/DoNotStarveTogether".
#pragma once

#include <vector>

#include "core/text.h"

namespace platform {

enum class GameEdition { WeGame, Steam };

// The Steam library that holds the client root ("<library>\steamapps\common\<game folder>", in any
// letter case); empty when the root lies in none.
Text SteamLibraryOf(const Text& clientRoot);
// The edition of the client: on Windows Steam's when its root lies in a Steam library and WeGame's
// otherwise; on Linux always Steam's, the only one there.
GameEdition EditionOf(const Text& clientRoot);
// The folders where Steam may keep itself, whether they exist or not. Linux: the usual places in
// the home folder (its own, Debian's, Flatpak's and Snap's). Windows: the one the registry names.
std::vector<Text> SteamRoots();

// The folder in which the edition's dedicated server looks for clusters; empty when the user's
// folder it lies in cannot be found.
Text ServerClustersFolder(GameEdition edition);
// What messages call that user's folder ("文档文件夹" on Windows).
Text ServerClustersPlace();

}  // namespace platform

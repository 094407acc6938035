// Linux: Steam's edition only; Steam keeps itself in the home folder, and the game's Linux
// dedicated server keeps its clusters under "~/.klei/DoNotStarveTogether" (its default storage
// root and configuration folder).
// Services: EditionOf, SteamRoots, ServerClustersFolder, ServerClustersPlace.
#include "platform/game_folders.h"

#include "platform/posix/home_folder.h"

namespace platform {

GameEdition EditionOf(const Text&) {
  return GameEdition::Steam;
}

std::vector<Text> SteamRoots() {
  const Text home = HomeFolder();
  if (home.empty()) return {};
  // Steam's own installer, its links to it, Debian's package, Flatpak's and Snap's sandboxes.
  const char* places[] = {
      ".local\\share\\Steam",
      ".steam\\steam",
      ".steam\\root",
      ".steam\\debian-installation",
      ".var\\app\\com.valvesoftware.Steam\\.local\\share\\Steam",
      ".var\\app\\com.valvesoftware.Steam\\data\\Steam",
      "snap\\steam\\common\\.local\\share\\Steam",
  };
  std::vector<Text> roots;
  for (const char* place : places) roots.push_back(SubfolderOf(home, place));
  return roots;
}

Text ServerClustersFolder(GameEdition) {
  const Text home = HomeFolder();
  return home.empty() ? Text() : SubfolderOf(home, ".klei\\DoNotStarveTogether");
}

Text ServerClustersPlace() {
  return "主文件夹";
}

}  // namespace platform

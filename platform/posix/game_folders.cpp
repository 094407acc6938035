// Linux: the game's Linux dedicated server keeps its clusters under "~/.klei/DoNotStarveTogether"
// (its default storage root and configuration folder).
// Services: ServerClustersFolder, ServerClustersPlace.
#include "platform/game_folders.h"

#include "platform/posix/home_folder.h"

namespace platform {

Text ServerClustersFolder() {
  const Text home = HomeFolder();
  return home.empty() ? Text() : SubfolderOf(home, ".klei\\DoNotStarveTogether");
}

Text ServerClustersPlace() {
  return "主文件夹";
}

}  // namespace platform

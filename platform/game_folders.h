// Where the game keeps what the program reads and writes for it: the folder in which this system's
// dedicated server looks for clusters. Windows: the documents folder's
// "Klei\DoNotStarveTogetherRail". Linux: "$HOME/.klei/DoNotStarveTogether".
#pragma once

#include "core/text.h"

namespace platform {

// The folder in which this system's dedicated server looks for clusters; empty when the user's
// folder it lies in cannot be found.
Text ServerClustersFolder();
// What messages call that user's folder ("文档文件夹" on Windows).
Text ServerClustersPlace();

}  // namespace platform

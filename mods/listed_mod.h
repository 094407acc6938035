// A mod of the list: what the program shows, ticks, copies and configures.
#pragma once

#include <vector>

#include "core/text.h"
#include "mods/mod_info.h"

// One mod of the list: the folder it lies in under the client's mods folder, the name it shows,
// the full path of its modinfo.lua, and what else the file declares.
struct ListedMod {
  Text folderName;
  Text name;
  Text modinfoPath;
  bool clientOnlyMod = false;
  std::vector<ModOption> options;
  bool operator==(const ListedMod&) const = default;
};

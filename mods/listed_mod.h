// A mod of the list: what the program shows, ticks, copies and configures.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "mods/mod_info.h"

// Who needs the mod: every player (all_clients_require_mod), or the server alone (neither that
// nor client_only_mod). Mods only clients run are no server's and are never listed.
// A mod declaring both flags is client-only to the game: listed, so the owner sees why the server
// does not run it.
enum class ModKind { AllClients, ServerOnly, ClientOnly };

struct ListedMod {
  // The name the game gives the mod: its folder's name in a mods folder, "workshop-<id>" for Steam
  // Workshop content. It is the folder_name its Lua sees, its modoverrides.lua key and its
  // folder in the server's mods folder.
  Text key;
  Text name;    // the name it shows; its key when it gives none
  Text folder;  // where it lies, whichever source it came from
  Text modinfoPath;
  ModKind kind = ModKind::AllClients;
  Text version;                             // as its modinfo.lua declares it
  std::optional<Text> versionCompatible;    // likewise (see ModInfo)
  std::vector<ModDependency> dependencies;  // see ModInfo
  Text dependencyProblem;
  Text refusal;  // why the game refuses to load it (see ModInfo); such a mod is never ticked
  Text locale = kWeGameLocale;  // the game's locale its modinfo.lua was run with
  // Its configuration options, read when first asked for (ReadModOptions).
  std::vector<ModOption> options;
  bool optionsRead = false;
  bool operator==(const ListedMod&) const = default;
};

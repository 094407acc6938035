// Turns modinfo.lua files under the client's mods folder into rows of the mod list.
#pragma once

#include "core/text.h"

// The per-file routine of the mod scan. A modinfo.lua directly inside a mod folder of
// FolderSettings.ClientRoot + "\mods" that declares all_clients_require_mod = true gets a row of
// the mod list: the row number, the mod's name (its folder's name when it declares none) and the
// full path. Any other file gets none.
void ReadModInfo(const Text& fileName, const Text& fullPath);

// Whether the modinfo.lua in the folder (given without a trailing backslash) declares the mod as
// one that every client needs.
bool AllClientsRequireMod(const Text& modFolder);

// The name of the mod folder that holds a modinfo.lua directly inside a folder of the client's mods
// folder ("workshop-1"); empty for any other path.
Text ModFolderName(const Text& fullPath);

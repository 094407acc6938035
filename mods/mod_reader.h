// Turns the modinfo.lua files under the client's mods folder into rows of the mod list.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "mods/listed_mod.h"
#include "mods/lua_sandbox.h"
#include "mods/mod_info.h"

// The name of the mod folder that holds a modinfo.lua directly inside a folder of the mods folder
// ("workshop-1"); empty for any other path.
Text ModFolderName(const Text& fullPath, const Text& modsFolder);

// Runs the modinfo.lua at the path as the game does (an unreadable file is an empty one).
ModInfo ReadModInfoFile(const Text& path, const Text& folderName, LuaSandbox& sandbox);

// The row of a mod whose modinfo.lua declares all_clients_require_mod = true; none otherwise. A
// mod without a name shows its folder's name.
std::optional<ListedMod> RowOf(ModInfo info, const Text& folderName, const Text& modinfoPath);

// A modinfo.lua directly inside a mod folder of the mods folder, read in this process: its row,
// or none for any other file and for a mod that not every client needs.
std::optional<ListedMod> ReadModInfo(const Text& fileName, const Text& fullPath,
                                     const Text& modsFolder, LuaSandbox& sandbox);

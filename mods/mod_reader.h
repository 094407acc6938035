// A mod's modinfo.lua run as the game runs it, and the row of the list it gives.
#pragma once

#include <optional>

#include "core/text.h"
#include "lua/lua_sandbox.h"
#include "mods/listed_mod.h"
#include "mods/mod_info.h"
#include "platform/file_fault.h"

// What reading a modinfo.lua found: whether the file is there and could be read, and when it
// was, what it gives.
struct ModInfoFile {
  FileRead read = FileRead::Missing;
  ModInfo info;
  bool operator==(const ModInfoFile&) const = default;
};

// Runs the modinfo.lua at the path as the game does, with folder_name the mod's key; withOptions,
// its options are read out too.
ModInfoFile ReadModInfoFile(const Text& path, const Text& key, LuaSandbox& sandbox,
                            bool withOptions);

// The row of a mod the server runs: one every client needs, or one that is not client-only (the
// server's alone). None for a mod only clients run. A mod without a name shows its key.
std::optional<ListedMod> RowOf(ModInfo info, const Text& key, const Text& folder,
                               const Text& modinfoPath);

// The folder's modinfo.lua read in this process with its options: the mod's row, or none when
// the file is missing, cannot be read or gives no server mod.
std::optional<ListedMod> ReadModInfo(const Text& folder, const Text& key, LuaSandbox& sandbox);

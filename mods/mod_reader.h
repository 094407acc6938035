// Turns the modinfo.lua files under the client's mods folder into rows of the mod list.
#pragma once

#include <optional>

#include "core/text.h"

// One mod of the list: the folder it lies in under the client's mods folder, the name it shows,
// and the full path of its modinfo.lua.
struct ModRow {
  Text folderName;
  Text name;
  Text modinfoPath;
  bool operator==(const ModRow&) const = default;
};

// A modinfo.lua directly inside a mod folder of the mods folder that declares
// all_clients_require_mod = true gives a row: its folder, its name (the folder's name when it
// declares none; control characters shown as spaces) and its path. Any other file gives none.
// The whole file is read, never run; one that is no valid UTF-8 is code page 936 already.
std::optional<ModRow> ReadModInfo(const Text& fileName, const Text& fullPath,
                                  const Text& modsFolder);

// Whether the modinfo.lua in the folder (given without a trailing backslash) declares the mod as
// one that every client needs.
bool AllClientsRequireMod(const Text& modFolder);

// The name of the mod folder that holds a modinfo.lua directly inside a folder of the mods folder
// ("workshop-1"); empty for any other path.
Text ModFolderName(const Text& fullPath, const Text& modsFolder);

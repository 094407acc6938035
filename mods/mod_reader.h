// Turns modinfo.lua files under the client's mods folder into rows of the mod list.
#pragma once

#include "core/text.h"

// The per-file routine of the mod scan.
void ReadModInfo(const Text& fileName, const Text& fullPath);

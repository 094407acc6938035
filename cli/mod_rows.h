// The rows of the mod list as the commands see them; files the scan had to leave out are named on
// standard error.
#pragma once

#include <vector>

#include "mods/listed_mod.h"
#include "mods/mod_reader_process.h"

std::vector<ListedMod> ScanModRows(const Text& clientRoot, const ReaderCommand& reader);

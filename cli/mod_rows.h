// The rows of the mod list as the commands see them and number them: every mod all clients need,
// then every mod only the server runs (see ModScan). Files the scan had to leave out are named on
// standard error.
#pragma once

#include <vector>

#include "mods/listed_mod.h"
#include "mods/mod_info_job.h"

std::vector<ListedMod> ScanModRows(const Text& clientRoot, const ReaderCommand& reader);
// Reads the options of the rows of these numbers (as the mods command numbers them; a number of
// no row is passed over). The error for the first whose modinfo.lua cannot be read now; empty when
// all are read.
Text ReadRowOptions(std::vector<ListedMod>& rows, const std::vector<int>& numbers,
                    const ReaderCommand& reader);

// The rows of the mod list as the commands see them; files the scan had to leave out are named on
// standard error.
#pragma once

#include <vector>

#include "mods/mod_reader.h"

std::vector<ModRow> ScanModRows(const Text& clientRoot);

// The settings file: sections and keys of an INI file, read and written as the Windows profile
// functions do. Reading never fails (a missing file, section or key gives the default); writing
// keeps every other section, key and value, and replaces the file whole.
#pragma once

#include "core/text.h"

// The key's value, or the default when the file, section or key is missing; the empty text when
// file, section or key is empty after dropping leading spaces and control characters.
Text ReadSetting(const Text& file, const Text& section, const Text& key,
                 const Text& defaultValue = Text());
bool WriteSetting(const Text& file, const Text& section, const Text& key, const Text& value);

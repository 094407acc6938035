// The settings file's text: sections and keys of an INI file, looked up as the Windows profile
// functions do (names without regard to ASCII letter case, values trimmed), bytes kept as they are.
#pragma once

#include <optional>

#include "core/text.h"

// The name with its leading bytes of value 0x20 or below dropped, as the profile functions do.
Text TrimmedSettingName(const Text& name);
// The key's value in the section (at most 10239 bytes), or the default when the section or key is
// missing.
Text SettingFrom(const Bytes& file, const Text& section, const Text& key, const Text& defaultValue);
// The file with the key of the section set to the value (both made when missing) and everything
// else kept, in CR LF lines; nullopt when it cannot be made.
std::optional<Bytes> SettingsWith(const Bytes& file, const Text& section, const Text& key,
                                  const Text& value);

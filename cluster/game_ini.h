// cluster.ini and server.ini as the game reads them: UTF-8 text, with or without a byte-order
// mark, lines ending in CR LF or LF. A generation sets the keys the form owns and keeps every other
// line of the owner's file as it stands.
#pragma once

#include <optional>
#include <vector>

#include "core/settings_text.h"
#include "core/text.h"

// The file's text; nullopt when it is no UTF-8 text (or would not be written back as it was).
std::optional<SettingsText> DecodeGameIni(const Bytes& file);
// The key's value, trimmed; empty when the section or key is missing.
Text GameIniValue(const SettingsText& ini, const Text& section, const Text& key);
// The owner's file with every entry of the template: the keys in formKeys take the template's
// value in their own line, a key the owner's file lacks is added to its section as the template
// writes it, and every other line stays byte for byte. Written as the owner's file was (its
// byte-order mark and line ends kept).
Bytes MergedGameIni(const SettingsText& owner, const Text& templateText,
                    const std::vector<Text>& formKeys);

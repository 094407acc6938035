#include "cluster/game_ini.h"

#include <algorithm>

namespace {

// A value no file holds: a line end.
const Text kMissing = "\r";

}  // namespace

std::optional<SettingsText> DecodeGameIni(const Bytes& file) {
  std::optional<SettingsText> ini = DecodeSettings(file, SettingsEncoding::Utf8);
  if (ini && ini->encoding != SettingsEncoding::Utf8 &&
      ini->encoding != SettingsEncoding::Utf8WithBom) {
    return std::nullopt;
  }
  return ini;
}

Text GameIniValue(const SettingsText& ini, const Text& section, const Text& key) {
  return SettingFrom(ini, section, key, Text());
}

Bytes MergedGameIni(const SettingsText& owner, const Text& templateText,
                    const std::vector<Text>& formKeys) {
  const SettingsText source{templateText, SettingsEncoding::Utf8};
  SettingsText merged = owner;
  for (const auto& [section, key] : SettingNames(source)) {
    const bool formSets = std::find(formKeys.begin(), formKeys.end(), key) != formKeys.end();
    if (!formSets && SettingFrom(merged, section, key, kMissing) != kMissing) continue;
    merged.text =
        TextWithValue(merged.text, section, key, RawSettingValue(source, section, key), " = ");
  }
  return EncodeSettings(merged);
}

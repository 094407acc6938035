#define SI_IMPLEMENTATION
#include "core/settings_text.h"

#include <SimpleIni.h>

namespace {

// The settings file uses CR LF on every build, so one file serves both.
std::string WithCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

void Load(CSimpleIniA& ini, const Bytes& file) {
  ini.SetMultiKey(false);
  ini.SetMultiLine(false);
  ini.SetSpaces(false);
  if (!file.data.empty()) ini.LoadData(file.data);
}

}  // namespace

Text TrimmedSettingName(const Text& name) {
  size_t start = 0;
  while (start < name.size() && static_cast<unsigned char>(name[start]) <= 0x20) ++start;
  return name.substr(start);
}

Text SettingFrom(const Bytes& file, const Text& section, const Text& key,
                 const Text& defaultValue) {
  CSimpleIniA ini;
  Load(ini, file);
  const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
  if (value == nullptr) return defaultValue;
  // Values are at most 10239 bytes, as the profile functions give them.
  return TextLeft(TextFromCString(value), 10239);
}

std::optional<Bytes> SettingsWith(const Bytes& file, const Text& section, const Text& key,
                                  const Text& value) {
  CSimpleIniA ini;
  Load(ini, file);
  if (ini.SetValue(section.c_str(), key.c_str(), value.c_str()) < 0) return std::nullopt;
  std::string saved;
  if (ini.Save(saved) < 0) return std::nullopt;
  return Bytes{WithCrLf(saved)};
}

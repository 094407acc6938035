// The settings file: an INI file read and written through SimpleIni, bytes kept as they are.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "core/files.h"

namespace {

// Drops the leading bytes of value 0x20 or below, as the profile functions do.
Text TrimLeadingControls(const Text& text) {
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= 0x20) ++start;
  return text.substr(start);
}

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

void LoadSettings(CSimpleIniA& ini, const Text& file) {
  ini.SetMultiKey(false);
  ini.SetMultiLine(false);
  ini.SetSpaces(false);
  Bytes bytes = ReadFileBytes(file);
  if (!bytes.data.empty()) ini.LoadData(bytes.data);
}

}  // namespace

Text ReadSetting(const Text& file, const Text& section, const Text& key, const Text& defaultValue) {
  Text trimmedFile = TrimLeadingControls(file);
  Text trimmedSection = TrimLeadingControls(section);
  Text trimmedKey = TrimLeadingControls(key);
  if (trimmedFile.empty() || trimmedSection.empty() || trimmedKey.empty()) return Text();
  CSimpleIniA ini;
  LoadSettings(ini, trimmedFile);
  const char* value = ini.GetValue(trimmedSection.c_str(), trimmedKey.c_str(), nullptr);
  if (value == nullptr) return defaultValue;
  // Values are at most 10239 bytes, as the profile functions give them.
  return TextLeft(TextFromCString(value), 10239);
}

bool WriteSetting(const Text& file, const Text& section, const Text& key, const Text& value) {
  if (file.empty() || section.empty() || key.empty()) return false;
  CSimpleIniA ini;
  LoadSettings(ini, file);
  if (ini.SetValue(section.c_str(), key.c_str(), value.c_str()) < 0) return false;
  std::string saved;
  if (ini.Save(saved) < 0) return false;
  return WriteFileBytes(file, Bytes{WithCrLf(saved)});
}

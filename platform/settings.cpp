// The settings file over whole-file reads and replacing writes, in the text encoding of the system
// the program runs on.
#include "platform/settings.h"

#include <optional>

#include "core/settings_text.h"
#include "platform/files.h"
#include "platform/user_paths.h"

Text ReadSetting(const Text& file, const Text& section, const Text& key, const Text& defaultValue) {
  const Text trimmedFile = TrimmedSettingName(file);
  const Text trimmedSection = TrimmedSettingName(section);
  const Text trimmedKey = TrimmedSettingName(key);
  if (trimmedFile.empty() || trimmedSection.empty() || trimmedKey.empty()) return Text();
  return SettingFrom(platform::SettingsFromFile(ReadFileBytes(trimmedFile)), trimmedSection,
                     trimmedKey, defaultValue);
}

bool WriteSetting(const Text& file, const Text& section, const Text& key, const Text& value) {
  if (file.empty() || section.empty() || key.empty()) return false;
  const std::optional<Bytes> updated =
      SettingsWith(platform::SettingsFromFile(ReadFileBytes(file)), section, key, value);
  return updated && WriteFileBytes(file, platform::SettingsToFile(*updated));
}

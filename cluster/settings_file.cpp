#include "cluster/settings_file.h"

#include "platform/settings.h"

Text SettingsFileIn(const Text& runFolder) {
  return runFolder + "\\tamberlode.ini";
}

Text SavedSetting(const Text& runFolder, const Text& key) {
  return ReadSetting(SettingsFileIn(runFolder), kSettingsSection, key);
}

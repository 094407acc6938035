// The settings file over whole-file reads and replacing writes. A new file, and one in code page
// 936 or in ASCII only, is written in the encoding of the system the program runs on.
#include "platform/settings.h"

#include <optional>

#include "core/settings_text.h"
#include "platform/files.h"
#include "platform/user_paths.h"

namespace {

// The file's bytes; empty for a missing or empty file; nullopt, and why, for one that exists but
// cannot be read.
std::optional<Bytes> SettingsBytes(const Text& file, FileFault* why = nullptr) {
  Bytes bytes;
  if (ReadFileIfThere(file, bytes, why) == FileRead::Unreadable) return std::nullopt;
  return bytes;
}

std::optional<SettingsText> LoadSettings(const Text& file, FileFault* readFault = nullptr) {
  const std::optional<Bytes> bytes = SettingsBytes(file, readFault);
  return bytes ? DecodeSettings(*bytes, platform::SettingsFileEncoding()) : std::nullopt;
}

}  // namespace

Text ReadSetting(const Text& file, const Text& section, const Text& key, const Text& defaultValue) {
  const Text trimmedFile = TrimmedSettingName(file);
  const Text trimmedSection = TrimmedSettingName(section);
  const Text trimmedKey = TrimmedSettingName(key);
  if (trimmedFile.empty() || trimmedSection.empty() || trimmedKey.empty()) return Text();
  const std::optional<SettingsText> settings = LoadSettings(trimmedFile);
  return settings ? SettingFrom(*settings, trimmedSection, trimmedKey, defaultValue) : defaultValue;
}

bool WriteSetting(const Text& file, const Text& section, const Text& key, const Text& value,
                  FileFault* why) {
  FileFault fault;
  bool written = false;
  if (!file.empty() && !section.empty() && !key.empty()) {
    const std::optional<Bytes> bytes = SettingsBytes(file, &fault);
    const std::optional<Bytes> updated =
        bytes ? SettingsWith(*bytes, section, key, value, platform::SettingsFileEncoding())
              : std::nullopt;
    written = updated && WriteFileBytes(file, *updated, false, &fault);
  }
  if (why != nullptr) *why = fault;
  return written;
}

bool SettingsFileExists(const Text& file) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(platform::NativePath(file), error);
  return !file.empty() && status.type() != std::filesystem::file_type::not_found &&
         status.type() != std::filesystem::file_type::none;
}

bool SettingsFileUnderstood(const Text& file, FileFault* readFault) {
  return LoadSettings(file, readFault).has_value();
}

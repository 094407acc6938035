// The settings file's reader and writer on any bytes: a file it reads is written back as it was;
// after setting one key, that key reads back and every other key reads as before.
#include <algorithm>

#include "core/settings_text.h"
#include "fuzz/fuzz_input.h"

namespace {

// Names and values that must always be storable in a file that is understood.
bool Plain(const Text& text, bool name) {
  return std::all_of(text.begin(), text.end(), [name](char c) {
    if (name) return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return c >= 0x20 && c < 0x7F;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const SettingsEncoding plain =
      input.Byte() % 2 == 0 ? SettingsEncoding::CodePage936 : SettingsEncoding::Utf8;
  const Text section = AsText(input.Counted());
  const Text key = AsText(input.Counted());
  const Text value = AsText(input.Counted());
  const Bytes file{input.Rest()};

  const std::optional<SettingsText> before = DecodeSettings(file, plain);
  const std::optional<Bytes> written = SettingsWith(file, section, key, value, plain);
  if (!before) {
    FUZZ_CHECK(!written);
    return 0;
  }
  FUZZ_CHECK(EncodeSettings(*before) == file);
  FUZZ_CHECK(before->text.find('\0') == Text::npos);
  // In code page 936 an edit may take away the bytes that kept the file from reading as UTF-8;
  // such a write is refused, as it would change every other value.
  if (!section.empty() && !key.empty() && Plain(section, true) && Plain(key, true) &&
      Plain(value, false) && before->encoding != SettingsEncoding::CodePage936) {
    FUZZ_CHECK(written);
  }
  if (!written) return 0;

  const std::optional<SettingsText> after = DecodeSettings(*written, plain);
  FUZZ_CHECK(after);
  // A code page 936 file is written in the system's encoding; any other keeps its own, unless
  // nothing but ASCII is left, which reads the same in every encoding.
  const bool ascii = std::all_of(written->data.begin(), written->data.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  FUZZ_CHECK(
      after->encoding ==
      (ascii || before->encoding == SettingsEncoding::CodePage936 ? plain : before->encoding));
  FUZZ_CHECK(SettingFrom(*after, section, key, "\r") == value);
  for (const auto& [otherSection, otherKey] : SettingNames(*before)) {
    if (SameSettingName(otherSection, section) && SameSettingName(otherKey, key)) continue;
    FUZZ_CHECK(SettingFrom(*after, otherSection, otherKey, "\r") ==
               SettingFrom(*before, otherSection, otherKey, "\r"));
  }
  return 0;
}

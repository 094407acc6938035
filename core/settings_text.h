// The settings file's text: sections and keys of an INI file, looked up as the Windows profile
// functions do (names without regard to ASCII letter case, values trimmed and taken out of double
// quotes), every line that is not changed kept byte for byte.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/text.h"

// How a settings file's bytes hold its text.
enum class SettingsEncoding { CodePage936, Utf8, Utf8WithBom, Utf16LittleEndian, Utf16BigEndian };

// A settings file's text in code page 936, and how its bytes are written.
struct SettingsText {
  Text text;
  SettingsEncoding encoding = SettingsEncoding::CodePage936;
};

// The file's text: UTF-16 or UTF-8 after a byte-order mark; UTF-8 when the bytes are valid UTF-8
// holding a byte above 0x7F; code page 936 otherwise, or `plain` (the encoding the system writes
// in) when every byte is ASCII (an empty file too). nullopt when the bytes hold no such text, or
// would not be written back byte for byte: such a file must never be rewritten.
std::optional<SettingsText> DecodeSettings(const Bytes& file, SettingsEncoding plain);
Bytes EncodeSettings(const SettingsText& settings);

// The name with its leading bytes of value 0x20 or below dropped, as the profile functions do.
Text TrimmedSettingName(const Text& name);
// Whether two section or key names are the same, ASCII letters in any case.
bool SameSettingName(const Text& a, const Text& b);

// The key's value in the first section of that name (spaces and tabs around it and one pair of
// surrounding double quotes removed, at most 10239 bytes), or the default when the section or key
// is missing.
Text SettingFrom(const SettingsText& settings, const Text& section, const Text& key,
                 const Text& defaultValue);
// The key's value exactly as its line holds it after the "=" and the blanks behind it (nothing
// trimmed at its end, no quotes taken away); empty when the section or key is missing.
Text RawSettingValue(const SettingsText& settings, const Text& section, const Text& key);
// The section and key of every entry, in file order.
std::vector<std::pair<Text, Text>> SettingNames(const SettingsText& settings);

// The text with the key of the section set to the value as it is: in the key's line from its
// value on, or, for a missing key, in a line key + separator + value after the section's last
// entry (a missing section at the end). Every other line stays; new lines end as the first does.
Text TextWithValue(const Text& text, const Text& section, const Text& key, const Text& value,
                   const Text& separator);

// The file with the key of the section set to the value (the key or the section added when
// missing) and every other line kept; new lines end as the file's first line does (CR LF in a file
// without one). The bytes stay as they were in the file's encoding, except that a file in code
// page 936 is written in `plain`. nullopt when the file cannot be understood, or the value or the
// names cannot be stored so that they read back (a line end in them).
std::optional<Bytes> SettingsWith(const Bytes& file, const Text& section, const Text& key,
                                  const Text& value, SettingsEncoding plain);

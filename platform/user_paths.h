// What the user reads, types and keeps in files, in the form of the system the program runs on.
// Windows: paths as the system writes them, the settings file in code page 936. Linux:
// "/home/a/dst", the settings file in UTF-8.
#pragma once

#include "core/settings_text.h"
#include "core/text.h"

namespace platform {

// The path as the user reads and types it: list rows, messages, command-line output, the
// settings file.
Text UserPath(const Text& path);
// A path the user typed or saved, as the system's own path; Linux takes either form, so a file
// saved by an earlier version ("\home\a\dst") still reads.
Text PathFromUser(const Text& path);

// The encoding this system writes the settings file in: a new one, and one in code page 936 or in
// ASCII only (see SettingsWith). Files in other encodings keep theirs.
SettingsEncoding SettingsFileEncoding();

}  // namespace platform

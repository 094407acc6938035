// The settings file: sections and keys of an INI file, read and written as the Windows profile
// functions do. Reading never fails (a missing file, section or key gives the default); writing
// keeps every other line byte for byte and replaces the file whole. A file that exists but cannot
// be read, or holds no text this program reads (see DecodeSettings), is never rewritten.
#pragma once

#include "core/text.h"
#include "platform/file_fault.h"

// The key's value, or the default when the file, section or key is missing or the file cannot be
// understood; the empty text when file, section or key is empty after dropping leading spaces and
// control characters.
Text ReadSetting(const Text& file, const Text& section, const Text& key,
                 const Text& defaultValue = Text());
// False, and the file as it was, when it cannot be understood or the value cannot be stored; why
// (when given) then holds the fault of the file's read or write, or None when the file holds no
// text this program reads or the names are empty.
bool WriteSetting(const Text& file, const Text& section, const Text& key, const Text& value,
                  FileFault* why = nullptr);
// True when something is at the path, whether it can be read or not.
bool SettingsFileExists(const Text& file);
// True when the file is missing or can be read and written back. When it is not, readFault (when
// given) holds why the file could not be read at all, or None when it was read but holds no text
// this program reads.
bool SettingsFileUnderstood(const Text& file, FileFault* readFault = nullptr);

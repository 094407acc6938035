// Files, folders, the settings file, the documents folder and folder copies.
//
// Paths are Text with backslash separators on every build. No operation reports an error: a failure
// gives the empty text, empty Bytes or false.
#pragma once

#include "core/text.h"

// Fixes the run directory for the rest of the run (start-up does it from the executable's path).
void FixRunDirectory(const Text& directory);
// The folder of the executable, without a trailing backslash.
Text RunDirectory();
// The folder of a full file path: the text before its last backslash, character-wise.
Text FolderOfPath(const Text& path);

Bytes ReadFileBytes(const Text& path);
// Replaces the file's content with the bytes, or leaves an existing file untouched and returns
// false. With ownerOnly the file is readable and writable by its owner only (where the system has
// such permissions).
bool WriteFileBytes(const Text& path, const Bytes& bytes, bool ownerOnly = false);
bool FolderExists(const Text& path);
// Creates that one folder; false when it exists, its parent is missing or it cannot be made.
bool CreateFolder(const Text& path);

Text ReadSetting(const Text& file, const Text& section, const Text& key,
                 const Text& defaultValue = Text());
bool WriteSetting(const Text& file, const Text& section, const Text& key, const Text& value);

// Kind 1: the user's documents folder, ending in a backslash; empty when it cannot be found.
Text SpecialFolder(int kind);

// Copies the folder with everything in it to the destination, replacing files that are there and
// creating missing parent folders; true when the whole tree was copied.
bool CopyFolder(const Text& source, const Text& destination);

// The last folder name of a path that ends in a backslash; empty when there is none or it does not
// fit in 255 bytes.
Text FileTitleOf(const Text& folder);

// Helpers shared by the tests: temporary folders addressed as the system's own paths.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "platform/file_fault.h"
#include "platform/program_folders.h"

// A new empty folder in "test-folders" beside the test program (the build tree), removed with
// everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder as a system path (backslashes, no trailing one).
  const Text& Path() const { return path_; }
  // Path() followed by "\" and the relative path (written with backslashes).
  Text operator/(const Text& relative) const { return path_ + "\\" + relative; }
  // A path under the folder as the user reads it, made from the folder's name as the operating
  // system gave it: on Linux "/.../test-folders/.../relative", on Windows Path() + "\" + relative.
  // The relative path is written with "/" separators.
  Text Shown(const Text& relative) const;

 private:
  Text path_;
  std::filesystem::path native_;
};

// Writes a file (creating its folders) with exactly these bytes.
void WriteTestFile(const Text& path, const std::string& bytes);
// Creates the folder and any missing parents.
void MakeTestFolders(const Text& path);
// The whole file, or "<missing>" when it cannot be read.
std::string ReadTestFile(const Text& path);
bool TestPathExists(const Text& path);
// Removes the file, or the folder with everything in it; nothing when there is none.
void RemoveTestTree(const Text& path);
// Every file and folder under the folder by relative path (UTF-8, "/" or "\\" as the system
// writes it), with each file's bytes (a file over 256 KiB by its size and a digest of its bytes)
// and "<folder>" for a folder. Links are listed, not followed.
std::map<std::string, std::string> TreeSnapshot(const Text& folder);
// Which file the path names and when it was last written ("inode:time"): the same as before only
// when the file was neither replaced nor written since.
std::string FileStamp(const Text& path);
// The stamp of every file under the folder, by relative path.
std::map<std::string, std::string> StampsUnder(const Text& folder);
// The relative paths of the program's temporary files anywhere under the folder.
std::vector<std::string> TemporaryFilesUnder(const Text& folder);
// The bytes of a UTF-8 literal.
inline std::string Utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}
// The text in UTF-8.
std::string Utf8(const Text& text);

// Failures as gtest shows them: the path in UTF-8 and the fault's number.
void PrintTo(const FileFailure& failure, std::ostream* out);
#ifndef _WIN32
// Environment variables set for a while: each is given back its earlier value (or unset again)
// when this ends.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // Sets the variable, or unsets it for nullopt.
  void Set(const std::string& name, const std::optional<std::string>& value);
  // Sets the variable to the folder as the operating system writes it.
  void SetFolder(const std::string& name, const Text& folder);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
#endif

// While it lives, the system's folder for temporary files is the folder, written as given ($TMPDIR
// on Linux, TMP on Windows), for this process and the programs it starts.
class TemporaryFolderSetting {
 public:
  explicit TemporaryFolderSetting(const Text& folder);
  ~TemporaryFolderSetting();
  TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
  TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;

 private:
#ifdef _WIN32
  std::optional<std::wstring> saved_;
#else
  ScopedEnvironment environment_;
#endif
};
// The ways the folder can be written that the system takes for the same folder: as it is, and on
// Windows its 8.3 form (where the file system makes one), on Linux through a link made beside it.
std::vector<Text> SameFolderForms(const Text& folder);

// The program's folders as a portable program keeps them: tamberlode.ini and the run folder in one
// folder.
platform::ProgramFolders ProgramFoldersIn(const Text& folder);

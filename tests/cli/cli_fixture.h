// A client tree with mods, copies of tamberlode-cli in run folders of their own, and the window
// program's flows run in this process to compare with.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "tests/cli/cli_process.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The game client's root folder; its mods folder lists three mods.
  Text Client() const { return temp_ / "客户端"; }
  Text Folder(const Text& name) const { return temp_ / name; }
  // tamberlode.ini with the folders (left out when empty) and the fixed cluster key.
  static std::string Settings(const Text& client, const Text& server);
  // A new folder holding a copy of tamberlode-cli and, when given, its tamberlode.ini.
  Text NewCliRun(const Text& name, const std::optional<std::string>& settings) const;
  // Runs the copy in that folder. On Linux it is given the configuration and data folders
  // "config" and "data" there (XDG_CONFIG_HOME, XDG_DATA_HOME).
  static ProcessResult RunCli(const Text& cliFolder, const std::vector<std::string>& arguments);
  // The same in this process's environment as it is.
  static ProcessResult RunCliAsIs(const Text& cliFolder, const std::vector<std::string>& arguments);
  // The window program in this process as it runs from that folder with the same environment,
  // the user acting while it shows.
  static void RunWindow(const Text& cliFolder, const std::function<void()>& user);
  // The messages the window showed, one a line, as tamberlode-cli prints them.
  static std::string WindowMessages();
  // Whether the documents folder may be written: the test's own on Linux, a Wine prefix's on
  // Windows.
  bool ServerCopyUsable() const { return serverCopy_->Usable(); }
  const TestServerCopyFolder& ServerCopy() const { return *serverCopy_; }

  TempFolder temp_;

 private:
  std::optional<TestServerCopyFolder> serverCopy_;
};

// Where the program in a folder of NewCliRun keeps its settings file and its cluster, relative to
// that folder with "/" separators.
#ifdef _WIN32
inline const Text kOwnSettingsFile = "tamberlode.ini";
inline const Text kOwnCluster = "MyDediServer";
#else
inline const Text kOwnSettingsFile = "config/tamberlode/tamberlode.ini";
inline const Text kOwnCluster = "data/tamberlode/MyDediServer";
#endif
// The same as the system's paths.
Text OwnSettingsFileIn(const Text& cliFolder);
Text OwnClusterIn(const Text& cliFolder);

// While it lives, a program started from the folder of NewCliRun finds its own folders there, as
// RunCli gives them.
class CliRunEnvironment {
 public:
  explicit CliRunEnvironment(const Text& cliFolder);

 private:
#ifndef _WIN32
  ScopedEnvironment environment_;
#endif
};

// A path as an argument on the command line (UTF-8).
std::string Arg(const Text& path);

// The first columns of each tab-separated line, and what the lines hold after them.
inline std::string FirstColumns(const std::string& lines, int count, std::string* rest = nullptr) {
  std::string kept;
  size_t start = 0;
  while (start < lines.size()) {
    const size_t end = lines.find('\n', start);
    const std::string line = lines.substr(start, end - start);
    size_t cut = 0;
    for (int i = 0; i < count && cut != std::string::npos; ++i)
      cut = line.find('\t', cut + (i > 0));
    kept += line.substr(0, cut) + "\n";
    if (rest != nullptr) *rest += (cut == std::string::npos ? "" : line.substr(cut + 1)) + "\n";
    start = end == std::string::npos ? lines.size() : end + 1;
  }
  return kept;
}

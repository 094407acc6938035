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
#include "tests/support/documents_folder.h"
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
  // A new run folder holding a copy of tamberlode-cli and, when given, tamberlode.ini.
  Text NewCliRun(const Text& name, const std::optional<std::string>& settings) const;
  static ProcessResult RunCli(const Text& runFolder, const std::vector<std::string>& arguments);
  // The window program in this process on that run folder, the user acting while it shows.
  static void RunWindow(const Text& runFolder, const std::function<void()>& user);
  // The messages the window showed, one a line, as tamberlode-cli prints them.
  static std::string WindowMessages();
  // Whether the documents folder may be written: the test's own on Linux, a Wine prefix's on
  // Windows.
  bool DocumentsUsable() const { return documents_->Usable(); }
  const TestDocumentsFolder& Documents() const { return *documents_; }

  TempFolder temp_;

 private:
  std::optional<TestDocumentsFolder> documents_;
};

// A path as an argument on the command line (UTF-8).
std::string Arg(const Text& path);

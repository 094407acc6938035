// Keeps the tests' documents folder away from a real user's: on Linux it is pointed at a folder
// of the test (HOME, which child processes inherit); on Windows it is used only inside a
// throw-away Wine prefix, where the game's folder is removed before and after each test.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"

class TestDocumentsFolder {
 public:
  // home: the folder that stands for the user's home on Linux.
  explicit TestDocumentsFolder(const Text& home);
  ~TestDocumentsFolder();
  TestDocumentsFolder(const TestDocumentsFolder&) = delete;
  TestDocumentsFolder& operator=(const TestDocumentsFolder&) = delete;

  // Whether the documents folder may be written to.
  bool Usable() const { return usable_; }

 private:
  bool usable_ = true;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

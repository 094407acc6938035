// Keeps the tests' documents folder away from a real user's. On Linux it is pointed at a folder
// of the test (HOME, made here, which child processes inherit). On Windows the system's documents
// folder is used only inside the build's own throw-away Wine prefix, whose game folder is removed
// before and after each test; anywhere else (native Windows, or Wine with another prefix) it is not
// usable and the tests that need it skip.
#pragma once

#include "core/text.h"
#include "tests/support/test_support.h"

class TestServerCopyFolder {
 public:
  // home: the folder that stands for the user's home on Linux.
  explicit TestServerCopyFolder(const Text& home);
  ~TestServerCopyFolder();
  TestServerCopyFolder(const TestServerCopyFolder&) = delete;
  TestServerCopyFolder& operator=(const TestServerCopyFolder&) = delete;

  // Whether the documents folder may be written to.
  bool Usable() const { return usable_; }
  // Where a generation copies the cluster for the dedicated server, as the system's path and as
  // the user reads it: Linux "$HOME/.klei/DoNotStarveTogether/MyDediServer", Windows the
  // documents folder's "Klei\DoNotStarveTogetherRail\MyDediServer".
  Text Cluster() const;
  Text ShownCluster() const;
  // The same for Steam's edition of the game: on Windows the documents folder's
  // "Klei\DoNotStarveTogether\MyDediServer"; on Linux, where there is no other, Cluster().
  Text SteamCluster() const;

 private:
  Text home_;
  bool usable_ = true;
#ifndef _WIN32
  ScopedEnvironment environment_;
#endif
};

// Why a test that needs the documents folder skips where it is not usable.
inline constexpr const char* kNoTestServerCopyFolder =
    "the documents folder is used only inside the build's own Wine prefix";

// Whether this Windows test runs under Wine in the build's own test prefix.
bool InTestWinePrefix();

#ifdef _WIN32
// The documents folder, as the shell names it, without a trailing separator; empty when there is
// none.
Text TestDocumentsFolder();
#endif

#include "tests/support/documents_folder.h"

#include <cstdlib>
#include <filesystem>

#include "core/codepage.h"
#include "platform/files.h"
#include "platform/native_paths.h"
#include "tests/support/test_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
bool UnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

void RemoveGameFolder() {
  if (SpecialFolder(1).empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(platform::NativePath(SpecialFolder(1) + "Klei"), ignored);
}
#endif

}  // namespace

bool InTestWinePrefix() {
#ifdef _WIN32
  // Wine hands the Unix environment on, so the prefix the test runs in can be compared with the
  // build's own.
  const char* prefix = std::getenv("WINEPREFIX");
  return UnderWine() && prefix != nullptr && std::string(prefix) == TAMBERLODE_TEST_WINEPREFIX;
#else
  return false;
#endif
}

TestDocumentsFolder::TestDocumentsFolder(const Text& home) : home_(home) {
#ifdef _WIN32
  usable_ = InTestWinePrefix();
  if (usable_) RemoveGameFolder();
#else
  for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
    const char* value = std::getenv(name);
    savedEnvironment_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  MakeTestFolders(home);
  setenv("HOME", platform::NativePath(home).c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
#endif
}

TestDocumentsFolder::~TestDocumentsFolder() {
#ifdef _WIN32
  if (usable_) RemoveGameFolder();
#else
  for (const auto& [name, value] : savedEnvironment_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
#endif
}

Text TestDocumentsFolder::Cluster() const {
#ifdef _WIN32
  return SpecialFolder(1) + "Klei\\DoNotStarveTogetherRail\\MyDediServer";
#else
  return home_ + "\\.klei\\DoNotStarveTogether\\MyDediServer";
#endif
}

Text TestDocumentsFolder::ShownCluster() const {
#ifdef _WIN32
  return Cluster();
#else
  return Utf8ToAnsi(platform::NativePath(home_).string() +
                    "/.klei/DoNotStarveTogether/MyDediServer");
#endif
}

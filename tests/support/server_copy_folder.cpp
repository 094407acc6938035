#include "tests/support/server_copy_folder.h"

#include <cstdlib>
#include <filesystem>

#include "core/codepage.h"
#include "platform/files.h"
#include "platform/native_paths.h"
#include "tests/support/test_support.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first.
#include <shlobj.h>
#endif

namespace {

#ifdef _WIN32
bool UnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

void RemoveGameFolder() {
  if (TestDocumentsFolder().empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(platform::NativePath(TestDocumentsFolder() + "\\Klei"), ignored);
}
#endif

}  // namespace

#ifdef _WIN32
Text TestDocumentsFolder() {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return Text();
  }
  const std::wstring wide(path);
  return AnsiFromUtf16(std::u16string(wide.begin(), wide.end()));
}
#endif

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

TestServerCopyFolder::TestServerCopyFolder(const Text& home) : home_(home) {
#ifdef _WIN32
  usable_ = InTestWinePrefix();
  if (usable_) RemoveGameFolder();
#else
  MakeTestFolders(home);
  environment_.SetFolder("HOME", home);
  environment_.Set("XDG_CONFIG_HOME", std::nullopt);
#endif
}

TestServerCopyFolder::~TestServerCopyFolder() {
#ifdef _WIN32
  if (usable_) RemoveGameFolder();
#endif
}

Text TestServerCopyFolder::Cluster() const {
#ifdef _WIN32
  return TestDocumentsFolder() + "\\Klei\\DoNotStarveTogetherRail\\MyDediServer";
#else
  return home_ + "\\.klei\\DoNotStarveTogether\\MyDediServer";
#endif
}

Text TestServerCopyFolder::ShownCluster() const {
#ifdef _WIN32
  return Cluster();
#else
  return Utf8ToAnsi(platform::NativePath(home_).string() +
                    "/.klei/DoNotStarveTogether/MyDediServer");
#endif
}

Text TestServerCopyFolder::SteamCluster() const {
#ifdef _WIN32
  return TestDocumentsFolder() + "\\Klei\\DoNotStarveTogether\\MyDediServer";
#else
  return Cluster();
#endif
}

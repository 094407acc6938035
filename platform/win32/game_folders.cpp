// Windows: WeGame's edition in a folder of its own, Steam's in a Steam library; Steam names its
// folder in the registry; each edition's server keeps its clusters in the documents folder.
// Services: EditionOf, SteamRoots, ServerClustersFolder, ServerClustersPlace.
#include "platform/game_folders.h"

#include <windows.h>
// windows.h first.
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "core/paths.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

// The user's documents folder, as the system names it; empty when it cannot be found.
Text DocumentsFolder() {
  wchar_t* folder = nullptr;
  Text documents;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &folder))) {
    documents = FromWide(folder, wcslen(folder));
  }
  CoTaskMemFree(folder);
  return documents;
}

}  // namespace

GameEdition EditionOf(const Text& clientRoot) {
  return SteamLibraryOf(clientRoot).empty() ? GameEdition::WeGame : GameEdition::Steam;
}

std::vector<Text> SteamRoots() {
  // Steam writes it with forward slashes ("c:/program files (x86)/steam").
  wchar_t path[MAX_PATH * 4] = {};
  DWORD size = sizeof path - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath", RRF_RT_REG_SZ,
                   nullptr, path, &size) != ERROR_SUCCESS) {
    return {};
  }
  std::wstring root(path);
  std::replace(root.begin(), root.end(), L'/', L'\\');
  while (root.size() > 3 && root.back() == L'\\') root.pop_back();
  if (root.empty()) return {};
  return {FromWide(root.data(), root.size())};
}

Text ServerClustersFolder(GameEdition edition) {
  const Text documents = DocumentsFolder();
  if (documents.empty()) return Text();
  return WithTrailingSeparator(documents) + (edition == GameEdition::Steam
                                                 ? "Klei\\DoNotStarveTogether"
                                                 : "Klei\\DoNotStarveTogetherRail");
}

Text ServerClustersPlace() {
  return "文档文件夹";
}

}  // namespace platform

// Windows: the Rail edition's server keeps its clusters in the documents folder.
// Services: ServerClustersFolder, ServerClustersPlace.
#include "platform/game_folders.h"

#include <windows.h>
// windows.h first.
#include <knownfolders.h>
#include <shlobj.h>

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

Text ServerClustersFolder() {
  const Text documents = DocumentsFolder();
  return documents.empty() ? Text()
                           : WithTrailingSeparator(documents) + "Klei\\DoNotStarveTogetherRail";
}

Text ServerClustersPlace() {
  return "文档文件夹";
}

}  // namespace platform

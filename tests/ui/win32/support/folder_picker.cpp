#include "tests/ui/win32/support/folder_picker.h"

#include <commctrl.h>
#include <shlobj.h>

#include <vector>

#include "tests/ui/win32/support/child_process.h"
#include "tests/ui/win32/support/windows_of.h"

namespace {

// The folder's names below its drive, last first: "C:\a\b" gives b, a.
std::vector<std::wstring> NamesLastFirst(const std::wstring& folder) {
  std::vector<std::wstring> names;
  size_t end = folder.size();
  while (end > 0 && folder[end - 1] == L'\\') --end;
  for (;;) {
    const size_t separator = folder.rfind(L'\\', end == 0 ? 0 : end - 1);
    if (separator == std::wstring::npos) break;
    names.push_back(folder.substr(separator + 1, end - separator - 1));
    end = separator;
  }
  return names;
}

// The text of a tree item, read through memory of the tree's process.
std::wstring ItemText(HWND tree, HTREEITEM item, RemoteBuffer& buffer) {
  constexpr size_t kChars = 260;
  TVITEMW query{};
  query.mask = TVIF_HANDLE | TVIF_TEXT;
  query.hItem = item;
  query.pszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(TVITEMW));
  query.cchTextMax = kChars;
  buffer.Write(0, &query, sizeof query);
  if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(buffer.Address()))) return {};
  wchar_t text[kChars] = {};
  buffer.Read(sizeof(TVITEMW), text, sizeof text - sizeof(wchar_t));
  return text;
}

// Whether the selected item and its parents carry the folder's names, last first.
bool SelectionIs(HWND tree, const std::vector<std::wstring>& names, RemoteBuffer& buffer) {
  auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  for (const std::wstring& name : names) {
    if (item == nullptr || ItemText(tree, item, buffer) != name) return false;
    item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
  }
  return !names.empty();
}

}  // namespace

HWND FindFolderPicker(DWORD process, const std::wstring& title) {
  HWND dialog = FindTopLevel(process, L"#32770", nullptr);
  if (dialog == nullptr || FindDescendant(dialog, L"Static", title) == nullptr) return nullptr;
  return dialog;
}

bool ChooseInFolderPicker(HWND picker, HANDLE pickersProcess, const std::wstring& folder) {
  HWND tree = FindFirstOfClass(picker, WC_TREEVIEWW, false);
  const size_t pathBytes = (folder.size() + 1) * sizeof(wchar_t);
  RemoteBuffer path(pickersProcess, pathBytes);
  RemoteBuffer item(pickersProcess, sizeof(TVITEMW) + 260 * sizeof(wchar_t));
  if (tree == nullptr || !path.Valid() || !item.Valid()) return false;
  path.Write(0, folder.c_str(), pathBytes);
  const std::vector<std::wstring> names = NamesLastFirst(folder);
  // Asked again until the tree shows that folder: Wine's picker now and then misses a folder while
  // it is still filling its tree, or stops at one of its parents.
  return WaitUntil([&] {
    SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.Address()));
    return SelectionIs(tree, names, item);
  });
}

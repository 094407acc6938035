#include "tests/win32ui/support/folder_picker.h"

#include <commctrl.h>
#include <shlobj.h>

#include "tests/win32ui/support/windows_of.h"

HWND FindFolderPicker(DWORD process, const std::wstring& title) {
  HWND dialog = FindTopLevel(process, L"#32770", nullptr);
  if (dialog == nullptr || FindDescendant(dialog, L"Static", title) == nullptr) return nullptr;
  return dialog;
}

bool ChooseInFolderPicker(HWND picker, const wchar_t* pathInPickersProcess) {
  HWND tree = FindFirstOfClass(picker, WC_TREEVIEWW, false);
  // Asked again until the tree shows a selection: Wine's picker now and then misses a folder
  // while it is still filling its tree.
  return WaitUntil([&] {
    SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(pathInPickersProcess));
    return SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) != 0;
  });
}

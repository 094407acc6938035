#include "tests/ui/win32/support/folder_picker.h"

#include "tests/ui/win32/support/windows_of.h"

namespace {

// The name box of the common item dialog (edt1 of its template).
constexpr int kNameBoxId = 1152;

}  // namespace

HWND FindFolderPicker(DWORD process, const std::wstring& title) {
  return FindTopLevel(process, L"#32770", title.c_str());
}

bool TypeInFolderPicker(HWND picker, const std::wstring& folder) {
  HWND box = FindDescendantById(picker, kNameBoxId);
  // WM_SETTEXT carries its text to another process's window.
  return box != nullptr &&
         SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str())) != 0;
}

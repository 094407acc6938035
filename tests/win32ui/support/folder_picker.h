// The shell's folder picker as a user meets it: found by the title text above its tree, and a
// folder chosen in that tree.
#pragma once

#include <windows.h>

#include <string>

// The picker of the process that shows this title text, or null.
HWND FindFolderPicker(DWORD process, const std::wstring& title);
// Selects the folder in the picker's tree. The path must lie in the picker's process memory.
bool ChooseInFolderPicker(HWND picker, const wchar_t* pathInPickersProcess);

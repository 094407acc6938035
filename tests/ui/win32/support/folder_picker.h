// The shell's folder picker as a user meets it: found by the title text above its tree, and a
// folder chosen in that tree.
#pragma once

#include <windows.h>

#include <string>

// The picker of the process that shows this title text, or null.
HWND FindFolderPicker(DWORD process, const std::wstring& title);
// Selects the folder in the picker's tree (the picker belongs to that process, which may be this
// one). True once the tree's selection is that folder: the names of the selected item and its
// parents are the names of the folder's path, from its last one up to the drive.
bool ChooseInFolderPicker(HWND picker, HANDLE pickersProcess, const std::wstring& folder);

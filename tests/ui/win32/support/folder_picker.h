// The folder picker (the common item dialog picking folders) as a user meets it: found by its
// title, and a folder typed into its name box.
#pragma once

#include <windows.h>

#include <string>

// The picker of the process that shows this title, or null.
HWND FindFolderPicker(DWORD process, const std::wstring& title);
// Types the folder (a path, or a name in the folder the picker shows) into the picker's name box,
// as a user does before pressing its 选择文件夹 (Open) button; the picker may belong to another
// process. False when the picker has no such box.
bool TypeInFolderPicker(HWND picker, const std::wstring& folder);

// Finding and reading windows of a process, this one or another, as a user's tools would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/text.h"
#include "platform/win32/wide.h"

// Polls the condition until it holds; false when it never does within a minute, or as soon as the
// process (when given) has ended.
bool WaitUntil(const std::function<bool()>& condition, HANDLE process = nullptr);

// A window's text, through WM_GETTEXT (which the system carries across processes).
std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);

// A visible top-level window of the process with that class (null: any) and title (null: any).
HWND FindTopLevel(DWORD process, const wchar_t* className, const wchar_t* title);
// FindTopLevel once such a window shows; null when none does within a minute, or the process (when
// given) has ended.
HWND WaitForTopLevel(DWORD process, const wchar_t* className, const wchar_t* title,
                     HANDLE processHandle = nullptr);
// A top-level window of the process with that title, visible or not.
HWND FindTopLevelAnyState(DWORD process, const wchar_t* title);
// A descendant of the window with that class and text, or with that control id.
HWND FindDescendant(HWND parent, const wchar_t* className, const std::wstring& text);
HWND FindDescendantById(HWND parent, int id);
// The first descendant of that class, with some text when withText is true.
HWND FindFirstOfClass(HWND parent, const wchar_t* className, bool withText);
// The main window's control of that name, by its place in the layout table.
HWND ControlOf(HWND mainWindow, const Text& name);

// The thread's keyboard focus.
HWND FocusOf(HWND anyWindowOfTheThread);

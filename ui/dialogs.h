// The modal dialogs every program shows: the folder picker and the message box.
#pragma once

#include "core/text.h"

// The buttons of a message box, and the one the user pressed.
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// The title of a message box shown without one.
inline const Text kDefaultMessageTitle = "信息：";

// The folder picker, titled, picking folders of the file system only; it opens at the start
// folder, or the nearest folder above it that is there (without one, where the system opens it).
// The chosen folder's path, or the empty text when cancelled.
Text BrowseForFolder(const Text& title, const Text& startFolder = Text());
// A modal message box; an empty title shows kDefaultMessageTitle. With ownedByMainWindow the main
// window is its owner. Returns when the user closes it, with the button pressed.
MessageAnswer ShowMessage(const Text& text, MessageButtons buttons = MessageButtons::Ok,
                          const Text& title = Text(), bool ownedByMainWindow = false);

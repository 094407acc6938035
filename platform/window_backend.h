// What each window backend gives the window-system code that all backends share. Only backends
// and that shared code include this header.
#pragma once

#include "platform/window_system.h"

// The message box itself: the title is already settled.
MessageAnswer ShowMessageBox(const Text& text, MessageButtons buttons, const Text& title,
                             bool ownedByMainWindow);

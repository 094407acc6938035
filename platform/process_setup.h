// What each program of the system sets before anything else.
#pragma once

namespace platform {

// A file call on a drive without a medium (an empty card reader, a disc drive among the saved
// folders) fails as any other call does, with no system error box waiting for the user (Windows;
// Linux shows none anyway).
void SetUpProcess();

}  // namespace platform

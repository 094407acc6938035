// How each build's file layer calls the operating system's file functions: a call that fails
// because another program holds the file for a moment (a virus scanner, a sync client) is tried
// again for about two seconds before it counts as failed (a rename of a large new file for longer).
// Tests see every path handed to those functions, and can fail calls, through the seam. Only
// platform/ and tests include this header.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "core/text.h"
#include "platform/file_fault.h"

namespace platform {

enum class FileCall {
  Open,          // a file opened for reading, or looked at
  Create,        // a new file
  Copy,          // a file copied to a new one
  Rename,        // a file put in place of another
  Link,          // a second name made for a file
  Remove,        // a file removed
  MakeFolder,    // a folder made
  RemoveFolder,  // an empty folder removed
  List,          // a folder listed or opened
  Look,          // the attributes of a file or folder read (seen by the seam, never failed)
};

// Sees every path handed to a file function, in the exact form handed over, before each attempt;
// a fault it returns fails that attempt as the system would. Tests only.
using FileCallSeam = std::function<FileFault(FileCall call, const Text& path)>;
// Sets the seam for the whole process (null: none); set it only while no file work runs.
void SetFileCallSeam(FileCallSeam seam);

// The fault the seam puts in the way of this call, or None.
FileFault SeamFault(FileCall call, const Text& path);
// One attempt of the call through the seam; a fault, the seam's or the system's, as PlaceFault
// makes it.
FileFault Attempt(FileCall call, const Text& path, const std::function<FileFault()>& attempt);

// Scanners usually let go within a few hundred milliseconds; a file held longer is held for good,
// and the user is told which one and why.
inline constexpr std::chrono::milliseconds kUsualPatience{2000};
// How long a call is tried again, and whom to tell while it waits.
struct Patience {
  std::chrono::milliseconds time = kUsualPatience;
  // Called with true once the call has waited a noticeable while, and with false when that wait
  // has ended, whether the call succeeded or not; never called for a short wait.
  std::function<void(bool waiting)> onWait;
};
// The patience for putting a file of this size, just written, in place: a scanner may unpack and
// inspect a large new file before it lets go of it, about 1 s for every 4 MB beyond the usual
// patience, 15 s at most.
std::chrono::milliseconds RenamePatience(std::uint64_t bytes);

// Attempts the call until it succeeds or fails for good: a fault that may pass in a moment
// (MayPass) is tried again, with growing pauses, for the patience's time.
FileFault WithRetries(FileCall call, const Text& path, const std::function<FileFault()>& attempt,
                      const Patience& patience = {});
// Whether the fault may pass by itself: a file held by another program; on Windows also a
// refused access, which a scanner holding a new file causes as well.
bool MayPass(FileFault fault);
// The fault of a failed call as the user can act on it, knowing where the path lies: on Windows a
// write refused in a folder that Controlled Folder Access protects, while it is on, is that;
// otherwise the fault as it is.
FileFault PlaceFault(FileCall call, const Text& path, FileFault fault);
// The fault of the system's error code of the calling thread's last failed call (errno on Linux,
// GetLastError on Windows), read at once.
FileFault LastErrorFault();
// The fault of one of the system's error codes, carrying that code.
FileFault FaultOfError(unsigned long error);

}  // namespace platform

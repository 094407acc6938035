// How each build's file layer calls the operating system's file functions: a call that fails
// because another program holds the file for a moment (a virus scanner, a sync client) is tried
// again for about two seconds before it counts as failed. Tests see every path handed to those
// functions, and can fail calls, through the seam. Only platform/ and tests include this header.
#pragma once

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
// One attempt of the call through the seam.
FileFault Attempt(FileCall call, const Text& path, const std::function<FileFault()>& attempt);
// Attempts the call until it succeeds or fails for good: a fault that may pass in a moment
// (MayPass) is tried again, with growing pauses, for about two seconds.
FileFault WithRetries(FileCall call, const Text& path, const std::function<FileFault()>& attempt);
// Whether the fault may pass by itself: a file held by another program; on Windows also a
// refused access, which a scanner holding a new file causes as well.
bool MayPass(FileFault fault);
// The fault of the system's error code of the calling thread's last failed call (errno on Linux,
// GetLastError on Windows), read at once.
FileFault LastErrorFault();
// The fault of one of the system's error codes.
FileFault FaultOfError(unsigned long error);

}  // namespace platform

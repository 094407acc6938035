// Work that may recurse deeply (the standard regular-expression engine) runs on a thread of its
// own with a large stack, and the caller waits for it.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs the work to its end on a new thread with a stack of that many bytes; false, with the work
// not run, when no such thread can be made.
bool RunOnLargeStack(const std::function<void()>& work, std::size_t stackBytes);

}  // namespace platform

// What a signal or console-control handler of each build notes for the shared console code: the
// one thing such a handler may touch. Only platform/ includes this header.
#pragma once

#include <atomic>

namespace platform {

// Set by the handler while an InterruptCatch lives.
std::atomic<bool>& InterruptNoted();

}  // namespace platform

// The retries and the seam of the file layer, the same on both builds.
// Services: SetFileCallSeam, SeamFault, Attempt, WithRetries (MayPass, LastErrorFault and
// FaultOfError are each build's).
#include "platform/file_calls.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

namespace {

FileCallSeam& Seam() {
  static FileCallSeam seam;
  return seam;
}

}  // namespace

void SetFileCallSeam(FileCallSeam seam) {
  Seam() = std::move(seam);
}

FileFault SeamFault(FileCall call, const Text& path) {
  return Seam() ? Seam()(call, path) : FileFault::None;
}

FileFault Attempt(FileCall call, const Text& path, const std::function<FileFault()>& attempt) {
  const FileFault injected = SeamFault(call, path);
  return injected != FileFault::None ? injected : attempt();
}

FileFault WithRetries(FileCall call, const Text& path, const std::function<FileFault()>& attempt) {
  using Clock = std::chrono::steady_clock;
  // Scanners usually let go within a few hundred milliseconds; a file held longer is held for
  // good, and the user is told which one and why.
  constexpr auto kPatience = std::chrono::milliseconds(2000);
  constexpr auto kLongestPause = std::chrono::milliseconds(250);
  const Clock::time_point end = Clock::now() + kPatience;
  auto pause = std::chrono::milliseconds(10);
  for (;;) {
    const FileFault fault = Attempt(call, path, attempt);
    if (fault == FileFault::None || !MayPass(fault) || Clock::now() + pause > end) return fault;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestPause);
  }
}

}  // namespace platform

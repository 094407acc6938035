// The retries and the seam of the file layer, the same on both builds.
// Services: SetFileCallSeam, SeamFault, Attempt, RenamePatience, WithRetries (MayPass,
// PlaceFault, LastErrorFault and FaultOfError are each build's).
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
  const FileFault fault = injected != FileFault::None ? injected : attempt();
  return fault == FileFault::None ? fault : PlaceFault(call, path, fault);
}

std::chrono::milliseconds RenamePatience(std::uint64_t bytes) {
  constexpr std::uint64_t kBytesPerMillisecond = 4 * 1024 * 1024 / 1000;
  constexpr auto kLongest = std::chrono::milliseconds(15000);
  const std::uint64_t extra = std::min<std::uint64_t>(bytes / kBytesPerMillisecond, 15000);
  return std::min(kUsualPatience + std::chrono::milliseconds(extra), kLongest);
}

FileFault WithRetries(FileCall call, const Text& path, const std::function<FileFault()>& attempt,
                      const Patience& patience) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kLongestPause = std::chrono::milliseconds(250);
  // A wait shorter than this passes unnoticed; a longer one is told.
  constexpr auto kNoticeable = std::chrono::milliseconds(500);
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + patience.time;
  auto pause = std::chrono::milliseconds(10);
  bool told = false;
  for (;;) {
    const FileFault fault = Attempt(call, path, attempt);
    if (fault == FileFault::None || !MayPass(fault) || Clock::now() + pause > end) {
      if (told) patience.onWait(false);
      return fault;
    }
    if (!told && patience.onWait && Clock::now() - start >= kNoticeable) {
      told = true;
      patience.onWait(true);
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestPause);
  }
}

}  // namespace platform

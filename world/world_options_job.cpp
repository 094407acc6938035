#include "world/world_options_job.h"

#include <string>

#include "mods/mod_reader_wire.h"
#include "platform/child_process.h"
#include "world/world_options_data.h"

namespace {

WorldOptionsRead Problem(WorldOptionsProblem problem) {
  WorldOptionsRead read;
  read.problem = problem;
  return read;
}

}  // namespace

ReaderJob WorldOptionsJob() {
  return {kWorldOptionsJob, [](const std::string& scriptsZip) {
            LuaSandbox sandbox;
            return DataFrame(WorldOptionsReadData(ReadWorldOptions(scriptsZip, sandbox)));
          }};
}

WorldOptionsRead ReadWorldOptionsApart(const ReaderCommand& reader, const Text& scriptsZip,
                                       std::chrono::milliseconds time) {
  using Clock = std::chrono::steady_clock;
  platform::ChildProcess process;
  if (!process.Start(reader.executable, reader.arguments)) {
    return Problem(WorldOptionsProblem::ReaderNotStarted);
  }
  const Clock::time_point deadline = Clock::now() + time;
  if (!process.Send(JobFrame(kWorldOptionsJob, scriptsZip))) {
    return Problem(WorldOptionsProblem::ReaderEnded);
  }
  FrameBuffer received;
  bool ready = false;
  for (;;) {
    std::string frame;
    const FrameTaken taken = received.Take(frame);
    if (taken == FrameTaken::Malformed) return Problem(WorldOptionsProblem::ReaderEnded);
    if (taken == FrameTaken::Taken && !ready) {
      ready = true;  // the empty frame a reading process starts with
      continue;
    }
    if (taken == FrameTaken::Taken) {
      LuaData data;
      std::optional<WorldOptionsRead> read;
      if (DecodeData(frame, data)) read = WorldOptionsReadOf(data);
      return read ? std::move(*read) : Problem(WorldOptionsProblem::ReaderEnded);
    }
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
      process.Kill();
      return Problem(WorldOptionsProblem::TimedOut);
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    if (process.Receive(received.Space(), wait) == platform::ChildProcess::Received::Ended) {
      return Problem(WorldOptionsProblem::ReaderEnded);
    }
  }
}

#include "world/world_options_job.h"

#include <optional>
#include <utility>

#include "world/world_options_data.h"

namespace {

WorldOptionsRead Problem(WorldOptionsProblem problem) {
  WorldOptionsRead read;
  read.problem = problem;
  return read;
}

}  // namespace

LuaJobKind WorldOptionsJob() {
  // The scripts get a state of their own: they leave far more behind than a mod's file.
  return {kWorldOptionsJob, [](const LuaData& scriptsZip, LuaSandbox&) {
            LuaSandbox sandbox;
            return WorldOptionsReadData(ReadWorldOptions(scriptsZip.string, sandbox));
          }};
}

WorldOptionsRead ReadWorldOptionsApart(const ReaderCommand& reader, const Text& scriptsZip,
                                       std::chrono::milliseconds time, const StopAsked& stopAsked) {
  LuaJobClient client(reader, stopAsked);
  LuaJobResult result = client.Run(kWorldOptionsJob, LuaData::String(scriptsZip), time);
  switch (result.end) {
    case LuaJobEnd::Answered: {
      std::optional<WorldOptionsRead> read = WorldOptionsReadOf(result.answer);
      return read ? std::move(*read) : Problem(WorldOptionsProblem::ReaderEnded);
    }
    case LuaJobEnd::TimedOut:
      return Problem(WorldOptionsProblem::TimedOut);
    case LuaJobEnd::ReaderEnded:
      return Problem(WorldOptionsProblem::ReaderEnded);
    case LuaJobEnd::Stopped:
      return Problem(WorldOptionsProblem::Stopped);
    case LuaJobEnd::ReaderNotStarted:
      break;
  }
  WorldOptionsRead read = Problem(WorldOptionsProblem::ReaderNotStarted);
  read.readerFault = result.startFault;
  return read;
}

#include "mods/mod_reader_service.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "mods/mod_reader.h"
#include "mods/mod_reader_wire.h"
#include "platform/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program stops waiting for a file long before this; a reading process still on one then
// was left behind (its program ended while Lua was busy inside a C function) and ends itself.
constexpr std::chrono::seconds kLeftBehind{30};

}  // namespace

ReaderCommand ModReaderCommand(const Text& executable) {
  return {executable, {kModReaderArgument}};
}

bool IsModReaderCall(int argc, char** argv) {
  return argc == 2 && std::strcmp(argv[1], kModReaderArgument) == 0;
}

int RunModReaderService(const std::vector<ReaderJob>& jobs, const BeforeReading& beforeReading) {
  platform::PrepareHelperProcess();
  // When the file being read began; zero while waiting for the next one.
  static std::atomic<Clock::rep> reading{0};
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const Clock::rep began = reading.load();
      if (began != 0 && Clock::now() - Clock::time_point(Clock::duration(began)) > kLeftBehind) {
        std::_Exit(3);
      }
    }
  }).detach();
  LuaSandbox sandbox;
  if (!platform::WriteToParent(ReadyFrame())) return 1;
  FrameBuffer received;
  std::string frame;
  for (;;) {
    for (;;) {
      const FrameTaken taken = received.Take(frame);
      if (taken == FrameTaken::None) break;
      char job = 0;
      std::string request;
      if (taken == FrameTaken::Malformed || !DecodeJob(frame, job, request)) return 1;
      reading = Clock::now().time_since_epoch().count();
      std::string answer;
      if (job == kModInfoJob) {
        Text path;
        Text key;
        bool withOptions = false;
        if (!DecodeRequest(frame, path, key, withOptions)) return 1;
        if (beforeReading) beforeReading(path);
        answer = AnswerFrame(ReadModInfoFile(path, key, sandbox, withOptions));
      } else {
        const auto served = std::find_if(jobs.begin(), jobs.end(),
                                         [job](const ReaderJob& each) { return each.job == job; });
        if (served == jobs.end()) return 1;
        answer = served->answer(request);
      }
      reading = 0;
      if (!platform::WriteToParent(answer)) return 0;
    }
    if (!platform::ReadFromParent(received.Space())) return 0;
  }
}

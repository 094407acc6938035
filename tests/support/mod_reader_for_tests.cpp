#include "tests/support/mod_reader_for_tests.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "mods/mod_reader_service.h"
#include "platform/files.h"
#include "world/world_options_job.h"

ReaderCommand TestReader() {
  return ModReaderCommand(platform::ExecutablePath());
}

bool ServedModReader(int argc, char** argv, int& exitCode) {
  if (!IsModReaderCall(argc, argv)) return false;
  exitCode = RunModReaderService({WorldOptionsJob()}, [](const Text& path) {
    if (path.find(kCrashTheReader) != Text::npos) std::abort();
    if (path.find(kStallTheReader) != Text::npos)
      std::this_thread::sleep_for(std::chrono::hours(1));
  });
  return true;
}

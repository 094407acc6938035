#include "tests/support/mod_reader_for_tests.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "cluster/owner_table.h"
#include "cluster/server_mods_setup.h"
#include "mods/mod_info_job.h"
#include "platform/console.h"
#include "platform/files.h"
#include "world/world_options_job.h"

ReaderCommand TestReader() {
  return ReadingProcessCommand(platform::ExecutablePath());
}

bool ServedModReader(int argc, char** argv, int& exitCode) {
  if (!IsReadingProcessCall(argc, argv)) return false;
  exitCode = RunLuaJobService(
      {ModInfoJob(), WorldOptionsJob(), OwnerTableJob(), ServerModsSetupJob()}, [](char, const LuaData& request) {
        // A mod's key, or the path a job reads.
        const std::string& named =
            request.kind == LuaData::Kind::String ? request.string : request.Field("key").string;
        if (named.find(kCrashTheReader) != Text::npos) std::abort();
        if (named.find(kStallTheReader) != Text::npos) {
          std::this_thread::sleep_for(std::chrono::hours(1));
        }
      });
  return true;
}

bool HeldAStalledReader(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], kHoldAStalledReader) != 0) return false;
  // The path as the system passed it, whatever the code page.
  const CommandLine line = ReadCommandLine(argc, argv);
  if (line.arguments.size() != 2) return true;
  ModInfoJobs jobs(TestReader(), std::chrono::hours(1));
  jobs.Submit(line.arguments[1], kStallTheReader, false);
  // Waits on the answer, so the job is surely handed over, for as long as the job's time.
  jobs.Finish();
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

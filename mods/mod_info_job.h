// Mods' modinfo.lua files run as jobs of the reading process (see lua/lua_job_service.h). The
// program reads each file's bytes itself, with its retries for a file another program holds, and
// hands them over, so the job's time is Lua's alone.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/text.h"
#include "lua/lua_job_client.h"
#include "lua/lua_job_service.h"
#include "lua/unreadable_file.h"
#include "mods/mod_info.h"

inline constexpr char kModInfoJob = 'm';

// How long one file may run in the reading process, counted there.
inline constexpr std::chrono::milliseconds kModInfoTime = kLuaFileTime;

// The job kind the reading process serves for ModInfoJobs.
LuaJobKind ModInfoJob();

// What a modinfo.lua gives, as the plain data the job answers with, and back (none when the data
// is not of that shape).
LuaData ModInfoData(const ModInfo& info);
std::optional<ModInfo> ModInfoOf(const LuaData& data);

struct ModInfoRead {
  Text path;
  Text key;
  std::optional<ModInfo> info;  // none when the file is missing or was left unread
  bool missing = false;         // nothing is there to read
  UnreadableCause cause = UnreadableCause::TimedOut;  // why it was left unread
  // For CannotOpen: why the file cannot be opened; for ReaderNotStarted: why the process was not.
  FileFault fault = FileFault::None;
};

// modinfo.lua files read while the caller goes on; the reads come back in the order submitted.
// Files are dealt to the reading processes in turn, each started when its first file comes.
class ModInfoJobs {
 public:
  explicit ModInfoJobs(ReaderCommand command, std::chrono::milliseconds timePerFile = kModInfoTime,
                       StopAsked stopAsked = nullptr, size_t processes = 1);

  // Reads the file and hands it to the reading process; waits for earlier answers when many are
  // outstanding.
  // The file sees the locale (see kWeGameLocale).
  void Submit(const Text& path, const Text& key, bool withOptions,
              const Text& locale = kWeGameLocale);
  // The files answered or left unread since the last call, in the order they were submitted.
  std::vector<ModInfoRead> TakeDone();
  // Waits for every answer, or until the caller asks to stop; the files not taken yet, in the
  // order they were submitted.
  std::vector<ModInfoRead> Finish();

 private:
  // Takes the answers each process has given, and records them in the order submitted.
  void Collect();
  void Record(LuaJobResult result);
  std::vector<ModInfoRead> TakeReady();

  std::vector<std::unique_ptr<LuaJobClient>> clients_;
  std::vector<std::deque<LuaJobResult>> answers_;  // of each client, not recorded yet
  std::chrono::milliseconds timePerFile_;
  std::vector<ModInfoRead> reads_;
  std::vector<size_t> submitted_;  // the reads handed to the process, in order
  size_t answered_ = 0;            // of submitted_
  size_t taken_ = 0;               // reads before it were taken
};

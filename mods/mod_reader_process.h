// The mod scan's side of the reading process: modinfo.lua files are handed to a process of the
// program's own (started in its reading mode) while the scan goes on, and the answers come back
// in order. A file that the process does not answer within its time, or that
// ends the process, is left unread; the process is started again for the files after it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "mods/mod_info.h"
#include "mods/mod_reader_wire.h"
#include "mods/unreadable_file.h"
#include "platform/child_process.h"

// How long one file may take in the reading process, its start not counted: longer than Lua's own
// time limit (see SandboxLimits), so only work inside a C function of Lua reaches it.
inline constexpr std::chrono::milliseconds kModInfoTime{700};

// How the scan starts its reading process: the program names the executable and arguments that
// serve it (see mod_reader_service.h).
struct ReaderCommand {
  Text executable;
  std::vector<Text> arguments;
};

struct ModInfoRead {
  Text path;
  Text key;
  std::optional<ModInfo> info;  // none when the file is missing or was left unread
  bool missing = false;         // nothing is there to read
  UnreadableCause cause = UnreadableCause::TimedOut;  // why it was left unread
};

class ModReaderProcess {
 public:
  explicit ModReaderProcess(ReaderCommand command,
                            std::chrono::milliseconds timePerFile = kModInfoTime);
  ModReaderProcess(const ModReaderProcess&) = delete;
  ModReaderProcess& operator=(const ModReaderProcess&) = delete;

  // Hands the file to the process; waits for earlier answers when many are outstanding.
  void Submit(const Text& path, const Text& key, bool withOptions);
  // The files answered or left unread since the last call, in the order they were submitted.
  std::vector<ModInfoRead> TakeDone();
  // Waits for every answer, or until stopAsked says so between answers; the files not taken yet
  // and answered, in the order they were submitted.
  std::vector<ModInfoRead> Finish(const std::function<bool()>& stopAsked = nullptr);

 private:
  bool EnsureStarted();
  bool SendRequest(size_t index);
  // Waits until the oldest outstanding file is answered or left unread.
  void AwaitOldest();
  // The oldest outstanding file is left unread; the process starts again for the others.
  void GiveUpOldest(UnreadableCause cause);

  ReaderCommand command_;
  std::chrono::milliseconds timePerFile_;
  platform::ChildProcess process_;
  bool startFailed_ = false;
  std::vector<ModInfoRead> reads_;
  std::vector<bool> withOptions_;   // of each read
  size_t taken_ = 0;                // reads before it were taken
  std::deque<size_t> outstanding_;  // indexes into reads_, oldest first
  FrameBuffer received_;
  std::chrono::steady_clock::time_point oldestSince_;
};

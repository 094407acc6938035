// What a shard's server_log.txt says of the server's last run: from the last line that starts a
// run to the end, whether the shard came up, and what went wrong on the way, each finding with the
// mod it blames where there is one. The log is read a piece at a time (logs of 100 MB exist), as
// UTF-8 with what is no UTF-8 replaced, and only as far as it reached when it was opened.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/text.h"

enum class LogVerdict {
  NoLog,     // there is no log: the shard never ran
  Started,   // it came up
  Starting,  // no ready line yet, and the server is still at it
  Stopped,   // it was shut down
  Failed,    // it stopped on a fault, or ended before it came up
};

enum class LogFindingKind {
  TokenInvalid,       // the cluster token is wrong, expired or missing
  TokenInUse,         // another running cluster holds the token
  PortInUse,          // the shard's port is taken
  LanPort,            // a LAN server's port outside the range LAN servers may use
  NoMaster,           // Caves cannot reach Master
  WorldGeneration,    // the world could not be generated
  SaveUnreadable,     // the saved world cannot be read
  ConfigNotWritable,  // the server cannot write its folder
  RuntimeMissing,     // a Windows runtime library is missing
  ModError,           // a mod failed (its modinfo, its code, a Lua error in it)
  ModNotLoaded,       // a mod the cluster enables was never loaded
  ModOverridesUnreadable,
  ModDownload,   // the server could not download its Workshop mods
  LuaError,      // a Lua error no mod of the cluster is blamed for
  EndedUnready,  // the log ends before the shard came up, with no fault said
};

struct LogFinding {
  LogFindingKind kind = LogFindingKind::LuaError;
  Text modKey;   // the mod blamed ("workshop-123"), empty when none is
  Text modName;  // its name as the cluster or the log gives it
  // A traceback through several mods of the cluster names each as a suspect, none as the culprit.
  bool suspect = false;
  std::int64_t line = 0;    // where it shows, 1-based in the file
  std::vector<Text> lines;  // the lines that show it
};

// A mod the cluster enables: its key (as the server's mods folder names it) and its name.
struct EnabledMod {
  Text key;
  Text name;
};

struct LogReading {
  std::vector<EnabledMod> enabledMods;  // only these are blamed, or missed when not loaded
  Text cluster = "MyDediServer";        // the cluster whose log it should be
  // The shard's server runs now: a run that has not come up and said no fault is starting.
  bool serverRunning = false;
};

struct LogRun {
  LogVerdict verdict = LogVerdict::NoLog;
  bool unreadable = false;     // something is there that cannot be read as a file
  bool notText = false;        // it holds bytes no log holds (a binary file)
  Text build;                  // "638228", from the header, empty when there is none
  Text platform;               // "WIN32_STEAM"
  Text cluster;                // the cluster its command line names ("Cluster_1" without one)
  bool otherCluster = false;   // the command line names another cluster than the one wanted
  std::int64_t firstLine = 0;  // where the run starts, 1-based (0: no start line, the whole log)
  std::int64_t lines = 0;      // lines in the file as read
  std::vector<LogFinding> findings;  // in the order they show
};

// Reads the run from bytes coming a piece at a time.
class ServerLogReader {
 public:
  explicit ServerLogReader(LogReading reading);
  ~ServerLogReader();
  ServerLogReader(const ServerLogReader&) = delete;
  ServerLogReader& operator=(const ServerLogReader&) = delete;
  void Take(std::string_view piece);
  LogRun Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Reads the log at the path.
LogRun ReadServerLog(const Text& path, const LogReading& reading);
// Reads a log already in memory (as tests and fuzzing give it).
LogRun ReadServerLogBytes(std::string_view bytes, const LogReading& reading);

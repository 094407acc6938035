// The last run of a shard as its server_log.txt tells it, over small logs written here in the shape
// the game's server writes them.
#include "server/server_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

const std::vector<EnabledMod> kEnabled = {{"workshop-111", "Health Info"},
                                          {"workshop-222", "Global Positions"},
                                          {"workshop-333", "API Library"}};

// The lines of a log, each after the time the server puts before it.
std::string Log(const std::vector<std::string>& lines) {
  std::string log;
  for (const std::string& line : lines) log += "[00:00:01]: " + line + "\n";
  return log;
}

const std::vector<std::string> kHeader = {
    "Starting up",
    "Don't Starve Together: 638228 LINUX_STEAM",
    "Command Line Arguments: -console -cluster MyDediServer -shard Master",
};

std::vector<std::string> With(std::vector<std::string> lines,
                              const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

const std::vector<std::string> kModsLoaded = {
    "modoverrides.lua enabling workshop-111",
    "modoverrides.lua enabling workshop-222",
    "modoverrides.lua enabling workshop-333",
    "Loading mod: workshop-111 (Health Info) Version:1.2",
    "Loading mod: workshop-222 (Global Positions) Version:3",
    "Loading mod: workshop-333 (API Library) Version:0.9",
};

const std::vector<std::string> kStart = {"About to start a shard with these settings:",
                                         "  ServerName: test"};

const std::vector<std::string> kMasterReady = {
    "[Shard] Shard server started on port: 10888",
    "Server registered via geo DNS in Europe",
    "Sim paused",
};

// A finding as the test writes it: kind, mod key, suspect, the line's number.
struct Seen {
  LogFindingKind kind;
  std::string mod = "";
  bool suspect = false;
  std::int64_t line = 0;  // 0: not checked
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
  *out << "{kind " << static_cast<int>(seen.kind) << ", '" << seen.mod << "', "
       << (seen.suspect ? "suspect" : "culprit") << ", line " << seen.line << "}";
}

std::vector<Seen> SeenOf(const LogRun& run, const std::vector<Seen>& expected) {
  std::vector<Seen> seen;
  for (size_t i = 0; i < run.findings.size(); ++i) {
    const LogFinding& finding = run.findings[i];
    const bool lineChecked = i < expected.size() && expected[i].line != 0;
    seen.push_back({finding.kind, finding.modKey, finding.suspect, lineChecked ? finding.line : 0});
  }
  return seen;
}

struct Case {
  const char* what;
  std::string log;
  bool serverRunning;
  LogVerdict verdict;
  std::vector<Seen> findings;
};

using K = LogFindingKind;

TEST(ServerLogTest, EachRunIsJudgedAndItsFaultsNamed) {
  const std::vector<std::string> base = With(With(kHeader, kStart), kModsLoaded);
  const std::vector<Case> cases = {
      {"a clean start of Master", Log(With(base, kMasterReady)), true, LogVerdict::Started, {}},
      {"a clean start of Caves",
       Log(With(base, {"[Shard] secondary shard LUA is now ready!"})),
       true,
       LogVerdict::Started,
       {}},
      {"an old build's Caves",
       Log(With(base, {"Slave LUA is now ready!"})),
       false,
       LogVerdict::Started,
       {}},
      {"still starting", Log(base), true, LogVerdict::Starting, {}},
      {"ended before it came up", Log(base), false, LogVerdict::Failed, {{K::EndedUnready}}},
      {"shut down",
       Log(With(With(base, kMasterReady), {"Shutting down"})),
       false,
       LogVerdict::Stopped,
       {}},
      {"an expired token",
       Log(With(base, {"[200] Account Failed (6): \"E_EXPIRED_TOKEN\"",
                       "!!!! Your Server Will Not Start !!!!"})),
       true,
       LogVerdict::Failed,
       {{K::TokenInvalid, "", false, 12}}},
      {"no token",
       Log(With(base, {"No auth token could be found."})),
       false,
       LogVerdict::Failed,
       {{K::TokenInvalid}}},
      {"a token in use",
       Log(With(base, {"[200] Account Failed (6): \"E_ROWID_EXIST\""})),
       false,
       LogVerdict::Failed,
       {{K::TokenInUse}}},
      {"a port taken",
       Log(With(base, {"SOCKET_PORT_ALREADY_IN_USE", "ID_DST_INITIALIZATION_FAILED"})),
       false,
       LogVerdict::Failed,
       {{K::PortInUse}}},
      {"a LAN port",
       Log(With(base, {"LAN only servers must use a port in the range of [10998, 11018]"})),
       false,
       LogVerdict::Failed,
       {{K::LanPort}}},
      {"Caves without Master, said again and again",
       Log(With(base, {"[Shard] Connection to master failed. Waiting to reconnect...",
                       "[Shard] Connection to master failed. Waiting to reconnect..."})),
       false,
       LogVerdict::Failed,
       {{K::NoMaster}}},
      {"world generation retried, then given up",
       Log(With(base, {"An error occured during world gen we will retry! [was 1 of 5]",
                       "An error occured during world and we give up! [was 5 of 5]"})),
       false,
       LogVerdict::Failed,
       {{K::WorldGeneration}}},
      {"an empty save",
       Log(With(base, {"ShardIndex:GetSaveData: Encoded Savedata is empty on load"})),
       false,
       LogVerdict::Failed,
       {{K::SaveUnreadable}}},
      {"a config folder it cannot write",
       Log(With(base, {"Check for write access: FALSE", "Unable to write to config directory"})),
       false,
       LogVerdict::Failed,
       {{K::ConfigNotWritable}}},
      {"a missing runtime",
       Log(With(base, {"Failed to load vcruntime140.dll"})),
       false,
       LogVerdict::Failed,
       {{K::RuntimeMissing}}},
      {"an unreadable modoverrides.lua",
       Log(With(With(kHeader, kStart), {"ERROR: Failed to load modoverrides.lua", "Sim paused"})),
       true,
       LogVerdict::Started,
       {{K::ModOverridesUnreadable}}},
      {"a mod's error in its own code",
       Log(With(
           With(base, kMasterReady),
           {"[string \"../mods/workshop-111/modmain.lua\"]:12: attempt to index a nil value",
            "LUA ERROR stack traceback:", "    ../mods/workshop-111/modmain.lua:12 in (local) fn",
            "    scripts/entityscript.lua:1000 in (method) PushEvent", "Sim unpaused"})),
       true,
       LogVerdict::Started,
       {{K::ModError, "workshop-111", false, 15}}},
      {"a traceback through two mods",
       Log(With(With(base, kMasterReady),
                {"[string \"../mods/workshop-333/api.lua\"]:40: bad argument",
                 "LUA ERROR stack traceback:", "    =[C]:-1 in (global) error",
                 "    ../mods/workshop-333/api.lua:40 in (field) Register",
                 "    ../mods/workshop-222/modmain.lua:7 in (main) chunk"})),
       true,
       LogVerdict::Started,
       {{K::ModError, "workshop-333", true}, {K::ModError, "workshop-222", true}}},
      {"a library mod in the middle of the game's own stack",
       Log(With(With(base, kMasterReady),
                {"scripts/components/health.lua:90: attempt to compare nil with number",
                 "LUA ERROR stack traceback:",
                 "    scripts/components/health.lua:90 in (method) DoDelta",
                 "    ../mods/workshop-333/api.lua:12 in (upvalue) fn",
                 "    scripts/entityscript.lua:1000 in (method) PushEvent"})),
       true,
       LogVerdict::Started,
       {{K::ModError, "workshop-333", true}}},
      {"an error of the game's own, no mod in it",
       Log(With(base, {"scripts/prefabs/world.lua:5: oops", "LUA ERROR stack traceback:",
                       "    scripts/prefabs/world.lua:5 in (main) chunk"})),
       false,
       LogVerdict::Failed,
       {{K::LuaError}}},
      {"a mod that failed to load, and the server going on without it",
       Log(With(
           With(kHeader, kStart),
           {"Loading mod: workshop-111 (Health Info) Version:1.2",
            "Loading mod: workshop-333 (API Library) Version:0.9",
            "Mod: workshop-222 (Global Positions)\t  Error loading mod!",
            "Disabling workshop-222 (Global Positions) because it had an error.", "Sim paused"})),
       true,
       LogVerdict::Started,
       {{K::ModError, "workshop-222"}, {K::ModError, "workshop-222"}}},
      {"an enabled mod never loaded (its folder missing)",
       Log(With(With(kHeader, kStart),
                {"Loading mod: workshop-111 (Health Info) Version:1.2",
                 "Loading mod: workshop-333 (API Library) Version:0.9", "Sim paused"})),
       true,
       LogVerdict::Started,
       {{K::ModNotLoaded, "workshop-222"}}},
      {"an error of a mod this cluster does not enable is not blamed",
       Log(With(
           With(base, kMasterReady),
           {"MOD ERROR: workshop-999 (Someone Else's): broken",
            "[string \"../mods/workshop-999/modmain.lua\"]:3: nil", "LUA ERROR stack traceback:",
            "    ../mods/workshop-999/modmain.lua:3 in (main) chunk"})),
       true,
       LogVerdict::Started,
       {{K::LuaError}}},
      {"Workshop mods not downloaded",
       Log(With(base, {"DownloadServerMods timed out", "Sim paused"})),
       true,
       LogVerdict::Started,
       {{K::ModDownload}}},
      // A failed run, then a good one: only the last counts.
      {"a second run after a failed one",
       Log(With(With(With(base, {"[200] Account Failed (6): \"E_INVALID_TOKEN\""}), kStart),
                With(kModsLoaded, kMasterReady))),
       true,
       LogVerdict::Started,
       {}},
  };
  for (const Case& c : cases) {
    LogReading reading;
    reading.enabledMods = kEnabled;
    reading.serverRunning = c.serverRunning;
    const LogRun run = ReadServerLogBytes(c.log, reading);
    EXPECT_EQ(run.verdict, c.verdict) << c.what;
    EXPECT_EQ(SeenOf(run, c.findings), c.findings) << c.what;
  }
}

TEST(ServerLogTest, TheHeaderAndTheFindingsLinesAreKept) {
  LogReading reading;
  reading.enabledMods = kEnabled;
  const std::string log = Log(
      With(With(With(kHeader, kStart), kModsLoaded),
           {"[string \"../mods/workshop-111/modmain.lua\"]:12: attempt to index a nil value",
            "LUA ERROR stack traceback:", "    ../mods/workshop-111/modmain.lua:12 in (local) fn",
            "Sim paused"}));
  const LogRun run = ReadServerLogBytes(log, reading);
  EXPECT_EQ(run.build, "638228");
  EXPECT_EQ(run.platform, "LINUX_STEAM");
  EXPECT_EQ(run.cluster, "MyDediServer");
  EXPECT_FALSE(run.otherCluster);
  EXPECT_EQ(run.firstLine, 4);
  EXPECT_EQ(run.lines, 15);
  ASSERT_EQ(run.findings.size(), 1u);
  EXPECT_EQ(run.findings[0].modName, "Health Info");
  EXPECT_EQ(run.findings[0].line, 12);
  EXPECT_EQ(
      run.findings[0].lines,
      (std::vector<Text>{
          "[string \"../mods/workshop-111/modmain.lua\"]:12: attempt to index a nil value",
          "LUA ERROR stack traceback:", "    ../mods/workshop-111/modmain.lua:12 in (local) fn"}));
}

TEST(ServerLogTest, OddLogsAreHandledAndSaid) {
  LogReading reading;
  struct Odd {
    const char* what;
    std::string bytes;
    LogVerdict verdict;
    bool notText;
    Text cluster;
  };
  const std::string longLine(10 << 20, 'x');
  const std::vector<Odd> cases = {
      {"nothing yet", "", LogVerdict::NoLog, false, ""},
      {"another cluster's log (no -cluster: Cluster_1)",
       "[00:00:01]: Command Line Arguments: -console -shard Master\n[00:00:02]: Sim paused\n",
       LogVerdict::Started, false, "Cluster_1"},
      {"a binary file",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0\0",
                   12),
       LogVerdict::Failed, true, ""},
      {"a line of 10 MB, then the ready line", longLine + "\n[00:00:02]: Sim paused\n",
       LogVerdict::Started, false, ""},
      {"cut in the middle of a line and of a character",
       "[00:00:01]: Sim paused\n[00:00:02]: \xE4\xB8", LogVerdict::Started, false, ""},
      {"CR LF line ends", "[00:00:01]: Sim paused\r\n", LogVerdict::Started, false, ""},
  };
  for (const Odd& c : cases) {
    const LogRun run = ReadServerLogBytes(c.bytes, reading);
    EXPECT_EQ(run.verdict, c.verdict) << c.what;
    EXPECT_EQ(run.notText, c.notText) << c.what;
    EXPECT_EQ(run.cluster, c.cluster) << c.what;
    EXPECT_EQ(run.otherCluster, !c.cluster.empty() && c.cluster != "MyDediServer") << c.what;
  }
}

// The reader passes over most lines without reading them as lines: what it finds must not depend
// on where a line lies in a piece, nor on where the pieces are cut.
TEST(ServerLogTest, WhateverThePiecesTheLinesAreFound) {
  struct Piecewise {
    const char* what;
    std::string bytes;
    LogVerdict verdict;
    std::int64_t lines;
    std::vector<Seen> findings = {};
    std::vector<Text> firstLines = {};  // of the first finding, when checked
    bool notText = false;
    std::vector<EnabledMod> enabled = {};  // none, so none is missed
  };
  const std::string traceback =
      "[00:00:04]: [string \"../mods/workshop-111/modmain.lua\"]:3: boom\r\n"
      "[00:00:04]: LUA ERROR stack traceback:\r\n"
      "    ../mods/workshop-111/modmain.lua:3 in main\r\n";
  std::vector<Piecewise> cases = {
      {"the ready line last, without a line break",
       Log({"Spawning player", "Saving"}) + "[00:00:03]: Sim paused",
       LogVerdict::Started,
       3,
       {}},
      {"CR LF lines, the error's message before its traceback",
       "[00:00:01]: Loading mod: workshop-111 (Health Info) Version:1.2\r\n" + traceback +
           "[00:00:05]: Sim paused\r\n",
       LogVerdict::Started,
       5,
       {{K::LuaError, "", false, 2}},
       {"[string \"../mods/workshop-111/modmain.lua\"]:3: boom",
        "LUA ERROR stack traceback:", "    ../mods/workshop-111/modmain.lua:3 in main"}},
      {"a line the server said without its time",
       Log({"Sim paused"}) + "Shutting down\n",
       LogVerdict::Stopped,
       2,
       {}},
      {"the last line of the log the one before the end",
       Log({"Sim paused", "Spawning player"}) + "[00:00:09]: Received request to save",
       LogVerdict::Started,
       3,
       {}},
      {"a NUL inside a line of nothing",
       Log({"Sim paused", std::string("Sav\0ing", 7)}),
       LogVerdict::Started,
       2,
       {},
       {},
       true},
      {"of two faults in a line, the one that begins first",
       Log({"Sim paused", "E_ROWID_EXIST then E_INVALID_TOKEN"}),
       LogVerdict::Failed,
       2,
       {{K::TokenInUse, "", false, 2}}},
      {"lines starting like one that counts, one with the text it needs",
       Log({"Loading mod: workshop-111 (Health Info) Version:1.2",
            "Mod: workshop-111 (Health Info)\t  Loading modmain.lua",
            "Disabling workshop-111 (Health Info) by hand",
            "Mod: workshop-111 (Health Info)\t  Error loading mod!", "Sim paused"}),
       LogVerdict::Started,
       5,
       {{K::ModError, "workshop-111", false, 4}},
       {},
       false,
       {{"workshop-111", "Health Info"}}},
      {"a fault past the part of a long line that is kept",
       "[00:00:01]: " + std::string(5000, 'x') + " E_ROWID_EXIST\n" + Log({"Sim paused"}),
       LogVerdict::Started,
       2,
       {}},
      {"a fault inside the part that is kept",
       "[00:00:01]: " + std::string(4000, 'x') + " E_ROWID_EXIST" + std::string(5000, 'y') + "\n" +
           Log({"Sim paused"}),
       LogVerdict::Failed,
       2,
       {{K::TokenInUse, "", false, 1}}},
  };
  // A fault after any number of bytes of its line, on lines of their own and on a long one.
  for (size_t before = 0; before < 24; ++before) {
    cases.push_back({"a fault after some bytes",
                     Log({"Sim paused", std::string(before, '.') + "E_INVALID_TOKEN",
                          std::string(before, '-') + "Corrupt save file [x]"}),
                     LogVerdict::Failed,
                     3,
                     {{K::TokenInvalid, "", false, 2}, {K::SaveUnreadable, "", false, 3}}});
  }
  for (const Piecewise& c : cases) {
    LogReading reading;
    reading.enabledMods = c.enabled;
    for (const size_t piece :
         {size_t{1}, size_t{5}, size_t{63}, size_t{64}, size_t{4097}, c.bytes.size() + 1}) {
      ServerLogReader reader(reading);
      for (size_t at = 0; at < c.bytes.size(); at += piece) {
        reader.Take(std::string_view(c.bytes).substr(at, piece));
      }
      const LogRun run = reader.Finish();
      const std::string what = std::string(c.what) + ", pieces of " + std::to_string(piece);
      EXPECT_EQ(run.verdict, c.verdict) << what;
      EXPECT_EQ(run.lines, c.lines) << what;
      EXPECT_EQ(run.notText, c.notText) << what;
      EXPECT_EQ(SeenOf(run, c.findings), c.findings) << what;
      if (!c.firstLines.empty() && !run.findings.empty()) {
        EXPECT_EQ(run.findings[0].lines, c.firstLines) << what;
      }
    }
  }
}

TEST(ServerLogTest, ALogFileIsReadAsFarAsItReached) {
  TempFolder temp;
  LogReading reading;
  EXPECT_EQ(ReadServerLog(temp / "Master\\server_log.txt", reading).verdict, LogVerdict::NoLog);
  WriteTestFile(temp / "Master\\server_log.txt",
                Log(With(With(kHeader, kStart), {"Sim paused", "\xFF\xFE invalid \xC0\xAF"})));
  const LogRun run = ReadServerLog(temp / "Master\\server_log.txt", reading);
  EXPECT_EQ(run.verdict, LogVerdict::Started);
  EXPECT_EQ(run.lines, 7);
  MakeTestFolders(temp / "Caves\\server_log.txt");
  EXPECT_TRUE(ReadServerLog(temp / "Caves\\server_log.txt", reading).unreadable);
}

}  // namespace

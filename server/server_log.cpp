#include "server/server_log.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/files.h"
#include "server/line_breaks.h"
#include "server/line_patterns.h"
#include "server/log_text.h"

namespace {

// A line longer than this is kept only this far (a mod may print megabytes on one line).
constexpr size_t kLineKept = 4096;
// Lines of a traceback kept for its finding.
constexpr size_t kTracebackKept = 12;

// What a line the server prints means.
enum class Said {
  Start,      // a run starts
  Version,    // "Don't Starve Together: <build> <platform>"
  Arguments,  // the command line
  Ready,      // the shard came up
  Shutdown,
  Loading,           // "Loading mod: <dir> (<name>) Version:<v>"
  Enabling,          // "modoverrides.lua enabling <dir>"
  ModLine,           // "Mod: <dir> (<name>)\t  Error loading mod!" and the like
  ModError,          // "MOD ERROR: <dir> (<name>): ..."
  ModFailedLoading,  // "Error loading mod: <dir> (<name>)!" (its modinfo)
  Disabling,         // "Disabling <dir> (<name>) because it had an error."
  Traceback,         // "LUA ERROR stack traceback:", after the error's message
  Fault,             // the kind says which
};

struct LineMeaning {
  std::string_view text;
  Said said;
  bool atStart = false;  // only at the start of what the server said counts
  LogFindingKind kind = LogFindingKind::LuaError;
  std::string_view needs = {};  // a text the line must hold as well to mean anything
};

constexpr std::array kMeanings = {
    LineMeaning{"About to start a shard with these settings:", Said::Start},
    LineMeaning{"Don't Starve Together: ", Said::Version, true},
    LineMeaning{"Command Line Arguments:", Said::Arguments, true},
    LineMeaning{"Sim paused", Said::Ready},
    LineMeaning{"Server registered via geo DNS in", Said::Ready},
    LineMeaning{"[Shard] Shard server started on port:", Said::Ready},
    LineMeaning{"[Shard] secondary shard LUA is now ready!", Said::Ready},
    LineMeaning{"Slave LUA is now ready!", Said::Ready},
    LineMeaning{"Shutting down", Said::Shutdown, true},
    LineMeaning{"Loading mod: ", Said::Loading, true},
    LineMeaning{"modoverrides.lua enabling ", Said::Enabling, true},
    LineMeaning{"Mod: ", Said::ModLine, true, LogFindingKind::ModError, "Error loading mod!"},
    LineMeaning{"MOD ERROR: ", Said::ModError, true},
    LineMeaning{"Error loading mod: ", Said::ModFailedLoading, true},
    LineMeaning{"Disabling ", Said::Disabling, true, LogFindingKind::ModError,
                "because it had an error"},
    LineMeaning{"LUA ERROR stack traceback:", Said::Traceback},
    LineMeaning{"E_INVALID_TOKEN", Said::Fault, false, LogFindingKind::TokenInvalid},
    LineMeaning{"E_EXPIRED_TOKEN", Said::Fault, false, LogFindingKind::TokenInvalid},
    LineMeaning{"No auth token could be found.", Said::Fault, false, LogFindingKind::TokenInvalid},
    LineMeaning{"!!!! Your Server Will Not Start !!!!", Said::Fault, false,
                LogFindingKind::TokenInvalid},
    LineMeaning{"E_ROWID_EXIST", Said::Fault, false, LogFindingKind::TokenInUse},
    LineMeaning{"SOCKET_PORT_ALREADY_IN_USE", Said::Fault, false, LogFindingKind::PortInUse},
    LineMeaning{"ID_DST_INITIALIZATION_FAILED", Said::Fault, false, LogFindingKind::PortInUse},
    LineMeaning{"LAN only servers must use a port in the range of", Said::Fault, false,
                LogFindingKind::LanPort},
    LineMeaning{"[Shard] Connection to master failed.", Said::Fault, false,
                LogFindingKind::NoMaster},
    LineMeaning{"An error occured during world and we give up!", Said::Fault, false,
                LogFindingKind::WorldGeneration},
    LineMeaning{"Encoded Savedata is empty on load", Said::Fault, false,
                LogFindingKind::SaveUnreadable},
    LineMeaning{"Corrupt save file [", Said::Fault, false, LogFindingKind::SaveUnreadable},
    LineMeaning{"Unable to write to config directory", Said::Fault, false,
                LogFindingKind::ConfigNotWritable},
    LineMeaning{"Check for write access: FALSE", Said::Fault, false,
                LogFindingKind::ConfigNotWritable},
    LineMeaning{"vcruntime140.dll", Said::Fault, false, LogFindingKind::RuntimeMissing},
    LineMeaning{"msvcp140.dll", Said::Fault, false, LogFindingKind::RuntimeMissing},
    LineMeaning{"vcomp120.dll", Said::Fault, false, LogFindingKind::RuntimeMissing},
    LineMeaning{"ERROR: Failed to load modoverrides.lua", Said::Fault, false,
                LogFindingKind::ModOverridesUnreadable},
    LineMeaning{"DownloadServerMods timed out", Said::Fault, false, LogFindingKind::ModDownload},
    LineMeaning{"ODPF failed entirely", Said::Fault, false, LogFindingKind::ModDownload},
};

// Faults after which the shard does not come up.
bool Fatal(LogFindingKind kind) {
  switch (kind) {
    case LogFindingKind::TokenInvalid:
    case LogFindingKind::TokenInUse:
    case LogFindingKind::PortInUse:
    case LogFindingKind::LanPort:
    case LogFindingKind::WorldGeneration:
    case LogFindingKind::SaveUnreadable:
    case LogFindingKind::ConfigNotWritable:
    case LogFindingKind::RuntimeMissing:
      return true;
    default:
      return false;
  }
}

// Texts at least one of which a line that means anything holds: each text that counts anywhere,
// each that counts at the start, or the text it needs as well. A large log is searched for these,
// and only the lines holding one are read as lines.
const LinePatterns& Triggers() {
  static const LinePatterns patterns = [] {
    std::vector<std::string_view> texts;
    for (const LineMeaning& meaning : kMeanings) {
      texts.push_back(meaning.needs.empty() ? meaning.text : meaning.needs);
    }
    return LinePatterns(std::move(texts));
  }();
  return patterns;
}

// For each first byte, the meanings of texts that count only at the start of a line and begin
// with it.
const std::array<std::vector<const LineMeaning*>, 256>& AtStart() {
  static const std::array<std::vector<const LineMeaning*>, 256> byFirst = [] {
    std::array<std::vector<const LineMeaning*>, 256> table;
    for (const LineMeaning& meaning : kMeanings) {
      if (meaning.atStart) table[static_cast<unsigned char>(meaning.text[0])].push_back(&meaning);
    }
    return table;
  }();
  return byFirst;
}

// The meaning of what the server said in the line; none for most lines. Of the texts that count
// anywhere, the one beginning first (the first listed of those beginning there).
const LineMeaning* MeaningOf(std::string_view said) {
  if (said.empty()) return nullptr;
  for (const LineMeaning* meaning : AtStart()[static_cast<unsigned char>(said[0])]) {
    if (said.substr(0, meaning->text.size()) == meaning->text) return meaning;
  }
  const LineMeaning* first = nullptr;
  size_t firstAt = std::string_view::npos;
  for (const LineMeaning& meaning : kMeanings) {
    if (meaning.atStart) continue;
    const size_t at = said.find(meaning.text);
    if (at < firstAt) {
      first = &meaning;
      firstAt = at;
    }
  }
  return first;
}

// The line without the time the server puts before it ("[00:01:02]: ").
std::string_view WhatWasSaid(std::string_view line) {
  if (line.size() >= 12 && line[0] == '[' && line[9] == ']' && line[10] == ':' && line[11] == ' ') {
    return line.substr(12);
  }
  return line;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The mod folder and name of "<dir> (<name>)" at the start of the text.
std::pair<std::string, std::string> ModOf(std::string_view text) {
  const size_t open = text.find(" (");
  if (open == std::string_view::npos) {
    const size_t end = text.find_first_of(" :!\t");
    return {std::string(text.substr(0, end)), std::string()};
  }
  const size_t close = text.find(')', open);
  return {std::string(text.substr(0, open)),
          std::string(text.substr(open + 2, close == std::string_view::npos ? std::string_view::npos
                                                                            : close - open - 2))};
}

// The mod folder a "../mods/<dir>/" path in the line names; empty when none does.
std::string ModFolderIn(std::string_view line) {
  const size_t at = line.find("../mods/");
  if (at == std::string_view::npos) return std::string();
  const size_t start = at + 8;
  const size_t end = line.find('/', start);
  if (end == std::string_view::npos) return std::string();
  return std::string(line.substr(start, end - start));
}

// The value of -cluster in the command line, "Cluster_1" without one.
std::string ClusterArgument(std::string_view arguments) {
  size_t at = 0;
  while ((at = arguments.find("-cluster", at)) != std::string_view::npos) {
    const bool starts = at == 0 || arguments[at - 1] == ' ';
    size_t value = at + 8;
    if (starts && value < arguments.size() && arguments[value] == ' ') {
      while (value < arguments.size() && arguments[value] == ' ') ++value;
      const size_t end = arguments.find(' ', value);
      return std::string(arguments.substr(
          value, end == std::string_view::npos ? std::string_view::npos : end - value));
    }
    at = value;
  }
  return "Cluster_1";
}

}  // namespace

struct ServerLogReader::State {
  LogReading reading;
  LogRun run;
  std::string pending;  // the line read so far
  bool pendingCut = false;
  std::int64_t lineNumber = 0;
  // The line before this one: in the piece being read, or kept once the piece is done.
  std::string_view previous;
  std::string previousKept;
  std::int64_t previousNumber = 0;

  // The run as far as it goes.
  bool ready = false;
  bool stopped = false;
  bool loadingMods = false;
  std::vector<std::string> loaded;               // mod folders loaded
  std::vector<std::string> failed;               // mod folders that failed
  std::vector<std::pair<Text, Text>> namesSaid;  // mod key, the name the log gives it
  // A traceback being read: its first line and its lines.
  std::optional<LogFinding> traceback;
  std::vector<std::string> tracebackFolders;  // mod folders of its message and frames, in order
  bool tracebackInMod = false;                // its error lies in a mod's file
  bool locationKnown = false;                 // where the error lies is known

  const EnabledMod* Enabled(const std::string& folder) const {
    for (const EnabledMod& mod : reading.enabledMods) {
      if (mod.key == LogLineText(folder)) return &mod;
    }
    return nullptr;
  }

  void StartRun() {
    run.findings.clear();
    run.firstLine = lineNumber;
    ready = false;
    stopped = false;
    loadingMods = false;
    loaded.clear();
    failed.clear();
    traceback.reset();
  }

  void Add(LogFindingKind kind, std::string_view line, const std::string& folder = {},
           const std::string& name = {}) {
    LogFinding finding;
    finding.kind = kind;
    finding.line = lineNumber;
    if (!folder.empty()) {
      const EnabledMod* mod = Enabled(folder);
      if (mod == nullptr) return;  // a mod this cluster does not run is no business of its own
      finding.modKey = mod->key;
      finding.modName = mod->name.empty() ? LogLineText(name) : mod->name;
      if (std::find(failed.begin(), failed.end(), folder) == failed.end()) {
        failed.push_back(folder);
      }
    }
    // A fault the server repeats (Caves retrying Master) is one finding.
    for (const LogFinding& earlier : run.findings) {
      if (earlier.kind == kind && earlier.modKey == finding.modKey &&
          kind != LogFindingKind::ModError) {
        return;
      }
    }
    finding.lines.push_back(LogLineText(line));
    run.findings.push_back(std::move(finding));
  }

  void EndTraceback() {
    if (!traceback) return;
    LogFinding finding = std::move(*traceback);
    traceback.reset();
    std::vector<const EnabledMod*> mods;
    for (const std::string& folder : tracebackFolders) {
      const EnabledMod* mod = Enabled(folder);
      if (mod != nullptr && std::find(mods.begin(), mods.end(), mod) == mods.end()) {
        mods.push_back(mod);
      }
    }
    // The mod whose code raised the error is the culprit; a stack through several mods names
    // each as a suspect, and so does one that only called into the game's code that failed.
    if (mods.empty()) {
      finding.kind = LogFindingKind::LuaError;
      run.findings.push_back(std::move(finding));
      return;
    }
    for (const EnabledMod* mod : mods) {
      LogFinding blamed = finding;
      blamed.kind = LogFindingKind::ModError;
      blamed.modKey = mod->key;
      blamed.modName = mod->name;
      blamed.suspect = mods.size() > 1 || !tracebackInMod;
      run.findings.push_back(std::move(blamed));
    }
  }

  void Line(std::string_view whole) {
    ++lineNumber;
    const std::string_view said = WhatWasSaid(whole);
    if (traceback) {
      // Frames are indented, or name a file and line; anything else ends the traceback.
      const bool frame = StartsWith(whole, "\t") || StartsWith(whole, "    ") ||
                         StartsWith(said, "\t") || StartsWith(said, "    ") ||
                         said.find("=[C]") != std::string_view::npos ||
                         said.find(".lua:") != std::string_view::npos;
      if (frame) {
        const std::string folder = ModFolderIn(said);
        if (!folder.empty()) tracebackFolders.push_back(folder);
        // Where the error lies: the message's file, else the first frame of Lua code.
        if (!locationKnown && said.find("=[C]") == std::string_view::npos) {
          locationKnown = true;
          tracebackInMod = !folder.empty();
        }
        if (traceback->lines.size() < kTracebackKept) traceback->lines.push_back(LogLineText(said));
        Remember(whole);
        return;
      }
      EndTraceback();
    }
    const LineMeaning* meaning = MeaningOf(said);
    if (meaning != nullptr) Meant(*meaning, said);
    Remember(whole);
  }

  void Meant(const LineMeaning& meaning, std::string_view said) {
    switch (meaning.said) {
      case Said::Start:
        StartRun();
        break;
      case Said::Version: {
        const std::string_view rest = said.substr(meaning.text.size());
        const size_t space = rest.find(' ');
        run.build = LogLineText(rest.substr(0, space));
        run.platform =
            space == std::string_view::npos ? Text() : LogLineText(rest.substr(space + 1));
        break;
      }
      case Said::Arguments:
        run.cluster = LogLineText(ClusterArgument(said.substr(meaning.text.size())));
        run.otherCluster = run.cluster != reading.cluster;
        break;
      case Said::Ready:
        ready = true;
        break;
      case Said::Shutdown:
        stopped = true;
        break;
      case Said::Loading: {
        loadingMods = true;
        const auto [folder, name] = ModOf(said.substr(meaning.text.size()));
        loaded.push_back(folder);
        namesSaid.push_back({LogLineText(folder), LogLineText(name)});
        break;
      }
      case Said::Enabling:
        loadingMods = true;
        break;
      case Said::ModLine:
        if (said.find(meaning.needs) == std::string_view::npos) break;
        [[fallthrough]];
      case Said::ModError:
      case Said::ModFailedLoading: {
        const auto [folder, name] = ModOf(said.substr(meaning.text.size()));
        Add(LogFindingKind::ModError, said, folder, name);
        break;
      }
      case Said::Disabling:
        if (said.find(meaning.needs) != std::string_view::npos) {
          const auto [folder, name] = ModOf(said.substr(meaning.text.size()));
          Add(LogFindingKind::ModError, said, folder, name);
        }
        break;
      case Said::Traceback:
        StartTraceback(said);
        break;
      case Said::Fault:
        Add(meaning.kind, said);
        break;
    }
  }

  // The error's own message is the line before.
  void StartTraceback(std::string_view said) {
    LogFinding finding;
    finding.line = lineNumber;
    tracebackFolders.clear();
    tracebackInMod = false;
    locationKnown = false;
    if (previousNumber > 0) {
      const std::string_view message = WhatWasSaid(previous);
      finding.line = previousNumber;
      finding.lines.push_back(LogLineText(message));
      const std::string folder = ModFolderIn(message);
      if (!folder.empty()) tracebackFolders.push_back(folder);
      // "[string "../mods/x/modmain.lua"]:12: ..." or "scripts/x.lua:12: ...".
      if (message.find(".lua\"]:") != std::string_view::npos ||
          message.find(".lua:") != std::string_view::npos) {
        locationKnown = true;
        tracebackInMod = !folder.empty();
      }
    }
    finding.lines.push_back(LogLineText(said));
    traceback = std::move(finding);
  }

  void Remember(std::string_view line) {
    previous = line;
    previousNumber = lineNumber;
  }

  // The line before stays readable when what it lies in goes.
  void KeepPrevious() {
    if (previous.data() == previousKept.data()) return;
    previousKept.assign(previous);
    previous = previousKept;
  }

  void Piece(std::string_view piece) {
    if (!pending.empty() || pendingCut) {
      const size_t end = piece.find('\n');
      if (end == std::string_view::npos) {
        KeepPrevious();
        Keep(piece);
        return;
      }
      Keep(piece.substr(0, end));
      EndLine(pending);
      KeepPrevious();
      pending.clear();
      pendingCut = false;
      piece.remove_prefix(end + 1);
    }
    WholeLines(piece);
  }

  // The lines of a piece, where most lines of a large log mean nothing: the piece is searched for
  // the texts such a line lacks, the lines between are only counted, and a line holding one (or a
  // NUL), or any line while a traceback goes on, is read as a line.
  void WholeLines(std::string_view piece) {
    LinePatterns::Scan hits(Triggers(), piece);
    size_t hit = hits.From(0);
    size_t nul = piece.find('\0');
    size_t at = 0;  // where the next line to read begins
    while (at < piece.size()) {
      if (!traceback) {
        const size_t next = std::min(hit, nul);
        if (next == std::string_view::npos) {
          // Nothing left to read as a line: the whole lines left are only counted.
          const size_t last = piece.rfind('\n');
          if (last != std::string_view::npos && last >= at) {
            PassOver(piece, at, last + 1);
            at = last + 1;
          }
          break;
        }
        const size_t starts = LineStart(piece, at, next);
        PassOver(piece, at, starts);
        at = starts;
      }
      const size_t end = piece.find('\n', at);
      if (end == std::string_view::npos) break;
      EndLine(piece.substr(at, std::min(end - at, kLineKept)));  // no copy
      at = end + 1;
      if (hit < at) hit = hits.From(at);
      if (nul < at) nul = piece.find('\0', at);
    }
    KeepPrevious();
    if (at < piece.size()) Keep(piece.substr(at));
  }

  // Where the line holding the place begins, the line at from beginning at from.
  static size_t LineStart(std::string_view piece, size_t from, size_t place) {
    const size_t before = place == 0 ? std::string_view::npos : piece.rfind('\n', place - 1);
    return before == std::string_view::npos || before < from ? from : before + 1;
  }

  // Counts the whole lines from one place to the other, which follows a line break (or is the
  // same), and remembers the last of them.
  void PassOver(std::string_view piece, size_t from, size_t to) {
    if (to == from) return;
    lineNumber += CountLineBreaks(piece.substr(from, to - from));
    const size_t last = LineStart(piece, from, to - 1);
    Remember(Trimmed(piece.substr(last, to - 1 - last)));
  }

  // The line as it is read: as far as it is kept, without the CR of a CR LF.
  static std::string_view Trimmed(std::string_view line) {
    line = line.substr(0, kLineKept);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  // A part of a line that goes on in the next piece.
  void Keep(std::string_view part) {
    if (pendingCut) return;
    const size_t room = kLineKept - std::min(kLineKept, pending.size());
    pending.append(part.substr(0, room));
    pendingCut = part.size() > room;
  }

  void EndLine(std::string_view line) {
    line = Trimmed(line);
    if (line.find('\0') != std::string_view::npos) run.notText = true;
    Line(line);
  }

  LogRun Finish() {
    if (!pending.empty()) {
      EndLine(pending);
      KeepPrevious();
      pending.clear();
    }
    EndTraceback();
    run.lines = lineNumber;
    // A mod the cluster enables that the run loaded no copy of: its folder is missing in the
    // server's mods (the server says nothing of an entry without a folder).
    // Without its modoverrides.lua the server enables no mod: that file is the fault to name.
    const bool noOverrides = std::any_of(
        run.findings.begin(), run.findings.end(),
        [](const LogFinding& f) { return f.kind == LogFindingKind::ModOverridesUnreadable; });
    if ((loadingMods || ready) && !noOverrides) {
      for (const EnabledMod& mod : reading.enabledMods) {
        const bool seen = std::any_of(loaded.begin(), loaded.end(), [&](const std::string& folder) {
          return LogLineText(folder) == mod.key;
        });
        const bool faulted =
            std::any_of(failed.begin(), failed.end(),
                        [&](const std::string& folder) { return LogLineText(folder) == mod.key; });
        if (!seen && !faulted) {
          LogFinding finding;
          finding.kind = LogFindingKind::ModNotLoaded;
          finding.modKey = mod.key;
          finding.modName = mod.name;
          run.findings.push_back(std::move(finding));
        }
      }
    }
    // A cluster that gave no names has them from the log.
    for (LogFinding& finding : run.findings) {
      if (!finding.modName.empty()) continue;
      for (const auto& [key, name] : namesSaid) {
        if (key == finding.modKey) finding.modName = name;
      }
    }
    const bool fatal = std::any_of(run.findings.begin(), run.findings.end(),
                                   [](const LogFinding& f) { return Fatal(f.kind); });
    if (lineNumber == 0) {
      run.verdict = LogVerdict::NoLog;
    } else if (fatal) {
      run.verdict = LogVerdict::Failed;
    } else if (stopped) {
      run.verdict = LogVerdict::Stopped;
    } else if (ready) {
      run.verdict = LogVerdict::Started;
    } else if (reading.serverRunning) {
      run.verdict = LogVerdict::Starting;
    } else {
      run.verdict = LogVerdict::Failed;
      const bool said =
          std::any_of(run.findings.begin(), run.findings.end(), [](const LogFinding& f) {
            return f.kind == LogFindingKind::LuaError || f.kind == LogFindingKind::ModError ||
                   f.kind == LogFindingKind::NoMaster;
          });
      if (!said) {
        LogFinding finding;
        finding.kind = LogFindingKind::EndedUnready;
        finding.line = lineNumber;
        if (previousNumber > 0) finding.lines.push_back(LogLineText(WhatWasSaid(previous)));
        run.findings.push_back(std::move(finding));
      }
    }
    return std::move(run);
  }
};

ServerLogReader::ServerLogReader(LogReading reading) : state_(std::make_unique<State>()) {
  state_->reading = std::move(reading);
}

ServerLogReader::~ServerLogReader() = default;

void ServerLogReader::Take(std::string_view piece) {
  state_->Piece(piece);
}

LogRun ServerLogReader::Finish() {
  return state_->Finish();
}

LogRun ReadServerLog(const Text& path, const LogReading& reading) {
  ServerLogReader reader(reading);
  const FileRead read = ReadFileInPieces(path, [&](std::string_view piece) {
    reader.Take(piece);
    return true;
  });
  if (read == FileRead::Missing) return LogRun();
  LogRun run = reader.Finish();
  if (read == FileRead::Unreadable) {
    run = LogRun();
    run.unreadable = true;
  }
  return run;
}

LogRun ReadServerLogBytes(std::string_view bytes, const LogReading& reading) {
  ServerLogReader reader(reading);
  reader.Take(bytes);
  return reader.Finish();
}

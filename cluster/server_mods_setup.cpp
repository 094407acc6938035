#include "cluster/server_mods_setup.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "core/codepage.h"
#include "lua/lua_record.h"
#include "platform/files.h"
#include "platform/game_folders.h"

namespace {

constexpr const char* kSetupByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kModCall = "ServerModSetup";
constexpr std::string_view kCollectionCall = "ServerModCollectionSetup";

LuaData SetupString(std::string text) {
  return LuaData::String(std::move(text));
}

// The argument as the server hands it on: a string, or a number as Lua writes it.
Text SetupIdOf(const std::vector<LuaData>& arguments) {
  if (arguments.empty()) return Text();
  const LuaData& id = arguments[0];
  if (id.kind == LuaData::Kind::String) return id.string;
  if (id.kind == LuaData::Kind::Number) return LuaNumberText(id.number);
  return Text();
}

ServerModsSetupRun RunSetupHere(const std::string& bytes, LuaSandbox& sandbox) {
  ServerModsSetupRun result;
  const auto recorder = [&result](bool collection) {
    return [&result, collection](const std::vector<LuaData>& arguments) {
      result.calls.push_back({collection, SetupIdOf(arguments)});
      return LuaData();
    };
  };
  SandboxGlobals globals;
  globals.callbacks = {{std::string(kModCall), recorder(false)},
                       {std::string(kCollectionCall), recorder(true)}};
  std::string source = bytes;
  if (source.compare(0, 3, kSetupByteOrderMark) == 0) source.erase(0, 3);
  const SandboxRun run = sandbox.Run(source, "=" + kServerModsSetupName, globals, DataShape{},
                                     [](std::string_view text) { return std::string(text); });
  if (!run.finished) {
    result.failed = true;
    // Lua's message quotes the file, which is UTF-8 where it is not ASCII.
    result.luaError =
        run.error.empty() ? Text("the file cannot be loaded") : Utf8RunsToAnsi(run.error);
  }
  return result;
}

LuaData SetupRunData(const ServerModsSetupRun& run) {
  std::vector<LuaData> calls;
  for (const SetupCall& call : run.calls) {
    calls.push_back(LuaData::Table({{SetupString("collection"), LuaData::Boolean(call.collection)},
                                    {SetupString("id"), SetupString(call.id)}}));
  }
  return LuaData::Table({{SetupString("failed"), LuaData::Boolean(run.failed)},
                         {SetupString("error"), SetupString(run.luaError)},
                         {SetupString("calls"), LuaList(std::move(calls))}});
}

ServerModsSetupRun SetupReaderFailed(UnreadableCause cause,
                                     FileFault readerFault = FileFault::None) {
  ServerModsSetupRun run;
  run.failed = true;
  run.cause = cause;
  run.readerFault = readerFault;
  return run;
}

// A call of the file as its text writes it, and the line it stands on.
struct PlainCall {
  SetupCall call;
  size_t lineStart = 0;
  size_t lineEnd = 0;   // before the line's end
  size_t nextLine = 0;  // after it
  bool marked = false;  // a line the program added
};

bool IsSetupBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsSetupNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of a long bracket's opening at i ("[[", "[==["), 0 when there is none; its level.
size_t SetupLongBracket(std::string_view text, size_t i, size_t& level) {
  if (i >= text.size() || text[i] != '[') return 0;
  size_t j = i + 1;
  while (j < text.size() && text[j] == '=') ++j;
  if (j >= text.size() || text[j] != '[') return 0;
  level = j - i - 1;
  return j + 1 - i;
}

bool IsSetupDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view SetupTrimmed(std::string_view text) {
  while (!text.empty() && IsSetupBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSetupBlank(text.back())) text.remove_suffix(1);
  return text;
}

Text MarkedLine(const Text& id) {
  return Text(kModCall) + "(\"" + id + "\") " + kServerModsSetupMarker;
}

// The calls of a file made of nothing but comments and calls of the two functions with a quoted
// literal; none for anything else (a loop, a computed id, a variable), which is left to its owner.
std::optional<std::vector<PlainCall>> PlainCalls(std::string_view text) {
  std::vector<PlainCall> calls;
  size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && (IsSetupBlank(text[i]) || text[i] == ';')) ++i;
  };
  while (true) {
    skipBlanks();
    if (i >= text.size()) return calls;
    if (text.compare(i, 2, "--") == 0) {
      size_t level = 0;
      const size_t opening = SetupLongBracket(text, i + 2, level);
      if (opening != 0) {
        const std::string closing = "]" + std::string(level, '=') + "]";
        const size_t end = text.find(closing, i + 2 + opening);
        if (end == std::string_view::npos) return std::nullopt;
        i = end + closing.size();
      } else {
        i = std::min(text.find('\n', i), text.size());
      }
      continue;
    }
    const size_t nameStart = i;
    while (i < text.size() && IsSetupNameChar(text[i])) ++i;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    if (name != kModCall && name != kCollectionCall) return std::nullopt;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool parenthesised = i < text.size() && text[i] == '(';
    if (parenthesised) ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return std::nullopt;
    const char quote = text[i++];
    const size_t idStart = i;
    while (i < text.size() && text[i] != quote && text[i] != '\\' && text[i] != '\n') ++i;
    if (i >= text.size() || text[i] != quote) return std::nullopt;
    const std::string_view id = text.substr(idStart, i - idStart);
    ++i;
    if (parenthesised) {
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      if (i >= text.size() || text[i] != ')') return std::nullopt;
      ++i;
    }
    PlainCall call;
    call.call = {name == kCollectionCall, Text(id)};
    const size_t before = text.rfind('\n', nameStart);
    call.lineStart = before == std::string_view::npos ? 0 : before + 1;
    const size_t after = text.find('\n', nameStart);
    call.nextLine = after == std::string_view::npos ? text.size() : after + 1;
    call.lineEnd = after == std::string_view::npos ? text.size() : after;
    const std::string_view line = text.substr(call.lineStart, call.lineEnd - call.lineStart);
    call.marked =
        !call.call.collection && IsSetupDigits(id) && SetupTrimmed(line) == MarkedLine(Text(id));
    calls.push_back(std::move(call));
  }
}

std::vector<Text> SetupIdsOf(const std::vector<SetupCall>& calls, bool collections) {
  std::vector<Text> ids;
  for (const SetupCall& call : calls) {
    if (call.collection == collections) ids.push_back(call.id);
  }
  return ids;
}

bool SetupContains(const std::vector<Text>& texts, const Text& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

ServerModsSetupEdit SetupOutcome(SetupEditOutcome outcome) {
  ServerModsSetupEdit edit;
  edit.outcome = outcome;
  return edit;
}

}  // namespace

LuaJobKind ServerModsSetupJob() {
  return {kServerModsSetupJob, [](const LuaData& request, LuaSandbox& sandbox) {
            return SetupRunData(RunSetupHere(request.Field("bytes").string, sandbox));
          }};
}

ServerModsSetupRun RunServerModsSetup(const Bytes& file, LuaJobClient& reader) {
  LuaJobResult result =
      reader.Run(kServerModsSetupJob,
                 LuaData::Table({{SetupString("bytes"), SetupString(file.data)}}), kLuaFileTime);
  switch (result.end) {
    case LuaJobEnd::Answered:
      break;
    case LuaJobEnd::TimedOut:
      return SetupReaderFailed(UnreadableCause::TimedOut);
    case LuaJobEnd::ReaderEnded:
      return SetupReaderFailed(UnreadableCause::ReaderEnded);
    case LuaJobEnd::ReaderNotStarted:
    case LuaJobEnd::Stopped:  // never asked: the file is read whole
      return SetupReaderFailed(UnreadableCause::ReaderNotStarted, result.startFault);
  }
  LuaRecord record(result.answer);
  ServerModsSetupRun run;
  run.failed = record.Boolean("failed");
  run.luaError = record.String("error");
  for (const LuaData* item : result.answer.Field("calls").Sequence()) {
    LuaRecord call(*item);
    run.calls.push_back({call.Boolean("collection"), call.String("id")});
    if (!call.Ok()) return SetupReaderFailed(UnreadableCause::ReaderEnded);
  }
  if (!record.Ok()) return SetupReaderFailed(UnreadableCause::ReaderEnded);
  return run;
}

std::vector<Text> ServerModsSetupDownloads(const Text& clientRoot, const Text& serverRoot,
                                           const ReaderCommand& reader) {
  // WeGame's server reads another file and has no Workshop.
  if (platform::EditionOf(clientRoot) != platform::GameEdition::Steam) return {};
  Bytes file;
  if (ReadFileIfThere(serverRoot + "\\mods\\" + kServerModsSetupName, file) != FileRead::Read) {
    return {};
  }
  LuaJobClient client(reader);
  const ServerModsSetupRun run = RunServerModsSetup(file, client);
  // What a file that stops the server sets up is never downloaded.
  if (run.failed) return {};
  return SetupIdsOf(run.calls, false);
}

std::vector<Text> WorkshopIdsOf(const std::vector<Text>& modKeys) {
  const Text prefix = "workshop-";
  std::vector<Text> ids;
  for (const Text& key : modKeys) {
    if (key.compare(0, prefix.size(), prefix) != 0) continue;
    const Text id = key.substr(prefix.size());
    if (IsSetupDigits(id) && !SetupContains(ids, id)) ids.push_back(id);
  }
  return ids;
}

ServerModsSetupEdit EditServerModsSetup(const std::optional<Bytes>& file,
                                        const std::vector<Text>& ids, LuaJobClient& reader) {
  if (!file && ids.empty()) return SetupOutcome(SetupEditOutcome::Unchanged);
  ServerModsSetupRun before;
  if (file) {
    before = RunServerModsSetup(*file, reader);
    if (before.failed) {
      ServerModsSetupEdit edit = SetupOutcome(SetupEditOutcome::Unreadable);
      edit.run = std::move(before);
      return edit;
    }
  }
  const std::string whole = file ? file->data : std::string();
  const bool marked = whole.compare(0, 3, kSetupByteOrderMark) == 0;
  const std::string_view source = std::string_view(whole).substr(marked ? 3 : 0);
  const std::optional<std::vector<PlainCall>> calls = PlainCalls(source);
  // What the text shows must be what Lua ran, or the text is not what it seems.
  std::vector<SetupCall> written;
  for (const PlainCall& call : calls ? *calls : std::vector<PlainCall>()) {
    written.push_back(call.call);
  }
  if (!calls || written != before.calls) return SetupOutcome(SetupEditOutcome::NotPlain);

  std::vector<Text> owners;
  for (const PlainCall& call : *calls) {
    if (!call.call.collection && !call.marked) owners.push_back(call.call.id);
  }
  // A marked line stays while its mod is wanted and no other line names it.
  std::vector<Text> kept;
  std::string edited(marked ? kSetupByteOrderMark : "");
  size_t copied = 0;
  for (const PlainCall& call : *calls) {
    if (!call.marked) continue;
    const Text& id = call.call.id;
    if (SetupContains(ids, id) && !SetupContains(owners, id) && !SetupContains(kept, id)) {
      kept.push_back(id);
      continue;
    }
    edited.append(source.substr(copied, call.lineStart - copied));
    copied = call.nextLine;
  }
  edited.append(source.substr(copied));
  const std::string lineEnd = source.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  for (const Text& id : ids) {
    if (SetupContains(owners, id) || SetupContains(kept, id)) continue;
    const size_t length = edited.size() - (marked ? 3 : 0);
    if (length != 0 && edited.back() != '\n') edited += lineEnd;
    edited += MarkedLine(id) + lineEnd;
  }
  if (file && edited == whole) return SetupOutcome(SetupEditOutcome::Unchanged);

  // Read back: the owner's mods and the ids, the owner's collections as they were.
  const ServerModsSetupRun after = RunServerModsSetup(Bytes{edited}, reader);
  std::vector<Text> wanted = owners;
  wanted.insert(wanted.end(), ids.begin(), ids.end());
  std::vector<Text> named = SetupIdsOf(after.calls, false);
  const std::set<Text> wantedSet(wanted.begin(), wanted.end());
  const std::set<Text> namedSet(named.begin(), named.end());
  if (after.failed || namedSet != wantedSet ||
      SetupIdsOf(after.calls, true) != SetupIdsOf(before.calls, true)) {
    return SetupOutcome(SetupEditOutcome::NotPlain);
  }
  ServerModsSetupEdit edit = SetupOutcome(SetupEditOutcome::Edited);
  edit.bytes = Bytes{std::move(edited)};
  return edit;
}

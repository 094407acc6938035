#include "cluster/owner_table.h"

#include <utility>

#include "core/codepage.h"
#include "lua/lua_record.h"
#include "lua/lua_table_edit.h"

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The problem as the job answers it: 0 for none, else the cause and one.
int ProblemNumber(const std::optional<UnreadableCause>& problem) {
  return problem ? static_cast<int>(*problem) + 1 : 0;
}

LuaData ReadData(const OwnerTableRead& read) {
  return LuaData::Table({{LuaData::String("problem"), LuaData::Number(ProblemNumber(read.problem))},
                         {LuaData::String("error"), LuaData::String(read.luaError)},
                         {LuaData::String("table"), read.entries}});
}

OwnerTableRead Failed(UnreadableCause cause, FileFault readerFault = FileFault::None) {
  OwnerTableRead read;
  read.problem = cause;
  read.readerFault = readerFault;
  return read;
}

}  // namespace

LuaJobKind OwnerTableJob() {
  return {kOwnerTableJob, [](const LuaData& request, LuaSandbox& sandbox) {
            return ReadData(ReadOwnerTable(Bytes{request.Field("bytes").string}, sandbox,
                                           request.Field("name").string));
          }};
}

OwnerTableRead ReadOwnerTable(const Bytes& file, LuaJobClient& reader,
                              const std::string& fileName) {
  LuaJobResult result =
      reader.Run(kOwnerTableJob,
                 LuaData::Table({{LuaData::String("bytes"), LuaData::String(file.data)},
                                 {LuaData::String("name"), LuaData::String(fileName)}}),
                 kLuaFileTime);
  switch (result.end) {
    case LuaJobEnd::Answered:
      break;
    case LuaJobEnd::TimedOut:
      return Failed(UnreadableCause::TimedOut);
    case LuaJobEnd::ReaderEnded:
      return Failed(UnreadableCause::ReaderEnded);
    case LuaJobEnd::ReaderNotStarted:
    case LuaJobEnd::Stopped:  // never asked: an owner's file is read whole
      return Failed(UnreadableCause::ReaderNotStarted, result.startFault);
  }
  LuaRecord record(result.answer);
  const int problem = record.Number("problem", ProblemNumber(UnreadableCause::ReaderNotStarted));
  OwnerTableRead read;
  read.luaError = record.String("error");
  if (!record.Ok()) return Failed(UnreadableCause::ReaderEnded);
  if (problem != 0) {
    read.problem = static_cast<UnreadableCause>(problem - 1);
  } else {
    read.entries = result.answer.Take("table");
    if (read.entries.kind != LuaData::Kind::Table) return Failed(UnreadableCause::ReaderEnded);
  }
  return read;
}

OwnerTableRead ReadOwnerTable(const Bytes& file, LuaSandbox& sandbox, const std::string& fileName) {
  OwnerTableRead read;
  std::string bytes = file.data;
  // A UTF-8 byte-order mark is no part of the Lua source.
  if (bytes.compare(0, 3, kByteOrderMark) == 0) bytes.erase(0, 3);
  if (!IsValidUtf8(bytes)) {
    read.problem = UnreadableCause::NotUtf8;
    return read;
  }
  SandboxRun run = sandbox.Run(bytes, "=" + fileName, SandboxGlobals{}, DataShape{},
                               [](std::string_view text) { return Utf8RunsToAnsi(text); });
  if (!run.finished) {
    read.problem = UnreadableCause::LuaError;
    read.luaError = Utf8RunsToAnsi(run.error);
  } else if (run.returned.kind != LuaData::Kind::Table) {
    read.problem = UnreadableCause::NotATable;
  } else {
    read.entries = std::move(run.returned);
  }
  return read;
}

std::optional<Bytes> EditedOwnerTable(const Bytes& file, const LuaData& owner,
                                      const LuaData& intended, const std::vector<LuaData>& order,
                                      LuaJobClient& reader, const std::string& fileName) {
  // The source is edited as the UTF-8 it is, so the owner's text stays byte for byte; keys and
  // literals cross into code page 936 as the reader's strings do.
  const bool marked = file.data.compare(0, 3, kByteOrderMark) == 0;
  const std::string_view source = std::string_view(file.data).substr(marked ? 3 : 0);
  const LuaSourceForm form = {[](std::string_view text) { return Utf8RunsToAnsi(text); },
                              [](const std::string& text) { return AnsiToUtf8Bytes(text).data; }};
  const std::optional<std::string> edited = EditReturnedTable(source, owner, intended, order, form);
  if (!edited) return std::nullopt;
  Bytes result{(marked ? std::string(kByteOrderMark) : std::string()) + *edited};
  const OwnerTableRead read = ReadOwnerTable(result, reader, fileName);
  if (read.problem || !(read.entries == intended)) return std::nullopt;
  return result;
}

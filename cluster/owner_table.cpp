#include "cluster/owner_table.h"

#include "core/codepage.h"
#include "lua/lua_table_edit.h"

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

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
                                      LuaSandbox& sandbox, const std::string& fileName) {
  // The source is edited as the UTF-8 it is, so the owner's text stays byte for byte; keys and
  // literals cross into code page 936 as the reader's strings do.
  const bool marked = file.data.compare(0, 3, kByteOrderMark) == 0;
  const std::string_view source = std::string_view(file.data).substr(marked ? 3 : 0);
  const LuaSourceForm form = {[](std::string_view text) { return Utf8RunsToAnsi(text); },
                              [](const std::string& text) { return AnsiToUtf8Bytes(text).data; }};
  const std::optional<std::string> edited = EditReturnedTable(source, owner, intended, order, form);
  if (!edited) return std::nullopt;
  Bytes result{(marked ? std::string(kByteOrderMark) : std::string()) + *edited};
  const OwnerTableRead read = ReadOwnerTable(result, sandbox, fileName);
  if (read.problem || !(read.entries == intended)) return std::nullopt;
  return result;
}

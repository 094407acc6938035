#include "mods/mod_overrides.h"

#include "core/codepage.h"

ModOverridesRead ReadModOverrides(const Bytes& file, LuaSandbox& sandbox,
                                  const std::string& fileName) {
  ModOverridesRead read;
  std::string bytes = file.data;
  // A UTF-8 byte-order mark is no part of the Lua source.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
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

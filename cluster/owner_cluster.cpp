#include "cluster/owner_cluster.h"

#include "cluster/game_ini.h"
#include "cluster/owner_table.h"
#include "cluster/player_lists.h"
#include "core/codepage.h"
#include "lua/lua_job_client.h"
#include "platform/files.h"

namespace {

class Reader {
 public:
  Reader(const Text& folder, LuaJobClient& reader) : folder_(folder), reader_(reader) {}

  // The file as its format reads it; none when it is missing or, noted, cannot be read.
  OwnerFileContent Read(const OwnerFile& row) {
    OwnerFileContent content;
    const Text relative = row.relativePath;
    if (row.format == OwnerFileFormat::Token) {
      // The token is written anew from the form, never merged: one that cannot be read is only
      // not remembered.
      Bytes token;
      if (ReadFileIfThere(folder_ + "\\" + relative, token) == FileRead::Read &&
          IsValidUtf8(token.data)) {
        content.present = true;
        content.token = Utf8ToAnsi(token.data);
      }
      return content;
    }
    std::optional<Bytes> bytes = FileBytes(relative);
    if (!bytes) return content;
    switch (row.format) {
      case OwnerFileFormat::Ini: {
        std::optional<SettingsText> ini = DecodeGameIni(*bytes);
        if (!ini) return Fail(relative, UnreadableCause::NotUtf8);
        content.ini = std::move(*ini);
        break;
      }
      case OwnerFileFormat::LuaTable: {
        const Text name = relative.substr(relative.rfind('\\') + 1);
        OwnerTableRead read = ReadOwnerTable(*bytes, reader_, name);
        if (read.problem) return Fail(relative, *read.problem, read.luaError, read.readerFault);
        content.table = std::move(read.entries);
        content.source = std::move(*bytes);
        break;
      }
      case OwnerFileFormat::Lines: {
        std::optional<std::vector<Text>> lines = DecodePlayerList(*bytes);
        if (!lines) return Fail(relative, UnreadableCause::NotUtf8);
        content.lines = std::move(*lines);
        break;
      }
      case OwnerFileFormat::Token:
        break;
    }
    content.present = true;
    return content;
  }

  std::optional<UnreadableFile> unreadable;

 private:
  // The file's bytes; none when it is missing or, noted, when it cannot be read.
  std::optional<Bytes> FileBytes(const Text& relative) {
    Bytes bytes;
    FileFault why;
    switch (ReadFileIfThere(folder_ + "\\" + relative, bytes, &why)) {
      case FileRead::Read:
        return bytes;
      case FileRead::Missing:
        return std::nullopt;
      case FileRead::Unreadable:
        Fail(relative, UnreadableCause::CannotOpen, Text(), why);
        return std::nullopt;
    }
    return std::nullopt;
  }

  // Notes the first file that cannot be read; it reads as none.
  OwnerFileContent Fail(const Text& relative, UnreadableCause cause, const Text& luaError = Text(),
                        FileFault fault = FileFault::None) {
    if (!unreadable) unreadable = UnreadableFile{folder_ + "\\" + relative, cause, luaError, fault};
    return OwnerFileContent();
  }

  Text folder_;
  LuaJobClient& reader_;
};

}  // namespace

const OwnerFileContent& OwnerCluster::File(const Text& relativePath) const {
  const std::span<const OwnerFile> rows = OwnerFiles();
  for (size_t i = 0; i < rows.size() && i < byRow.size(); ++i) {
    if (relativePath == rows[i].relativePath) return byRow[i];
  }
  static const OwnerFileContent kNone;
  return kNone;
}

OwnerClusterRead ReadOwnerCluster(const Text& clusterFolder, LuaJobClient& reader) {
  OwnerClusterRead read;
  Reader files(clusterFolder, reader);
  const std::span<const OwnerFile> rows = OwnerFiles();
  for (size_t i = 0; i < rows.size(); ++i) read.files.byRow[i] = files.Read(rows[i]);
  read.unreadable = files.unreadable;
  return read;
}

#include "world/world_options_cache.h"

#include <string>
#include <vector>

#include "lua/lua_job_wire.h"
#include "platform/files.h"
#include "platform/folder_listing.h"
#include "world/world_options_data.h"

namespace {

// A file's time in Windows' units does not fit a double exactly, so stamps are kept as text.
LuaData StampData(const ScriptsStamp& stamp) {
  return LuaData::Table({
      {LuaData::String("path"), LuaData::String(stamp.path)},
      {LuaData::String("size"), LuaData::String(std::to_string(stamp.size))},
      {LuaData::String("modified"), LuaData::String(std::to_string(stamp.modified))},
  });
}

}  // namespace

std::optional<ScriptsStamp> StampOf(const Text& scriptsZip) {
  const size_t slash = scriptsZip.rfind('\\');
  if (slash == Text::npos) return std::nullopt;
  const Text name = scriptsZip.substr(slash + 1);
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(scriptsZip.substr(0, slash), entries) != FileFault::None) {
    return std::nullopt;
  }
  for (const platform::FolderEntry& entry : entries) {
    if (!entry.isFolder && platform::CompareNames(entry.name, name) == 0) {
      return ScriptsStamp{scriptsZip, entry.size, entry.modified};
    }
  }
  return std::nullopt;
}

std::optional<WorldOptions> CachedWorldOptions(const Text& cacheFile, const ScriptsStamp& stamp) {
  Bytes bytes;
  if (ReadFileIfThere(cacheFile, bytes) != FileRead::Read) return std::nullopt;
  FrameBuffer frames;
  frames.Space() = std::move(bytes.data);
  std::string frame;
  LuaData data;
  if (frames.Take(frame) != FrameTaken::Taken || !DecodeData(frame, data)) return std::nullopt;
  if (!(data.Field("stamp") == StampData(stamp))) return std::nullopt;
  std::optional<WorldOptionsRead> read = WorldOptionsReadOf(data.Field("read"));
  if (!read || read->problem != WorldOptionsProblem::None) return std::nullopt;
  return std::move(read->options);
}

bool CacheWorldOptions(const Text& cacheFile, const ScriptsStamp& stamp,
                       const WorldOptions& options) {
  WorldOptionsRead read;
  read.options = options;
  const LuaData data = LuaData::Table({
      {LuaData::String("stamp"), StampData(stamp)},
      {LuaData::String("read"), WorldOptionsReadData(read)},
  });
  return WriteFileBytes(cacheFile, Bytes{DataFrame(data)});
}

#include "world/world_options_load.h"

#include "lua/unreadable_file.h"
#include "platform/program_folders.h"
#include "platform/zip_archive.h"
#include "world/world_options_cache.h"
#include "world/world_options_job.h"

namespace {

Text ZipFaultText(ZipFault fault) {
  switch (fault) {
    case ZipFault::None:
      break;
    case ZipFault::Missing:
      return "文件不存在";
    case ZipFault::Unreadable:
      return "文件无法读取";
    case ZipFault::NotAZip:
      return "不是有效的 zip 压缩包";
    case ZipFault::NoSuchMember:
      return "压缩包中没有这个文件";
    case ZipFault::Unsupported:
      return "压缩方式不受支持或已加密";
    case ZipFault::Corrupt:
      return "压缩包已损坏";
    case ZipFault::TooLarge:
      return "文件过大";
  }
  return "未知错误";
}

Text LimitText(SandboxLimit limit) {
  switch (limit) {
    case SandboxLimit::Steps:
      return "运行步数超过上限";
    case SandboxLimit::Memory:
      return "占用内存超过上限";
    case SandboxLimit::Time:
      return "运行时间超过上限";
    case SandboxLimit::None:
      break;
  }
  return "超过上限";
}

}  // namespace

std::vector<Text> ScriptsZipPlaces(const Text& serverRoot, const Text& clientRoot) {
  std::vector<Text> places;
  for (const Text& root : {serverRoot, clientRoot}) {
    if (root.empty()) continue;
    const Text zip = root + "\\" + kScriptsZip;
    if (places.empty() || places.front() != zip) places.push_back(zip);
  }
  return places;
}

WorldOptionsLoad LoadWorldOptions(const Text& serverRoot, const Text& clientRoot,
                                  const ReaderCommand& reader, const Text& cacheFolder,
                                  const StopAsked& stopAsked) {
  WorldOptionsLoad load;
  const Text cacheFile = cacheFolder.empty() ? Text() : cacheFolder + "\\" + kWorldOptionsCacheName;
  load.lookedAt = ScriptsZipPlaces(serverRoot, clientRoot);
  std::optional<ScriptsStamp> stamp;
  for (const Text& zip : load.lookedAt) {
    stamp = StampOf(zip);
    if (stamp) {
      load.scriptsZip = zip;
      break;
    }
  }
  if (!stamp) {
    load.read.problem = WorldOptionsProblem::Archive;
    load.read.zipFault = ZipFault::Missing;
    return load;
  }
  if (!cacheFile.empty()) {
    if (std::optional<WorldOptions> cached = CachedWorldOptions(cacheFile, *stamp)) {
      load.read.options = std::move(*cached);
      load.fromCache = true;
      return load;
    }
  }
  load.read = ReadWorldOptionsApart(reader, load.scriptsZip, kWorldOptionsTime, stopAsked);
  // A zip that changed while it was read is read again next time.
  if (load.read.problem == WorldOptionsProblem::None && !cacheFile.empty() &&
      StampOf(load.scriptsZip) == stamp && platform::MakeProgramFolder(cacheFolder)) {
    CacheWorldOptions(cacheFile, *stamp, load.read.options);
  }
  return load;
}

Text WorldOptionsProblemText(const WorldOptionsLoad& load) {
  const WorldOptionsRead& read = load.read;
  if (load.scriptsZip.empty()) {
    Text text = "找不到游戏的脚本文件 scripts.zip，无法读取世界设置。查找过：";
    for (const Text& place : load.lookedAt) text += "\n" + place;
    if (load.lookedAt.empty()) text += "\n（没有设置游戏目录）";
    return text;
  }
  const Text file = "“" + load.scriptsZip + "”";
  switch (read.problem) {
    case WorldOptionsProblem::None:
      return Text();
    case WorldOptionsProblem::Archive:
      return "无法从 " + file + " 读取世界设置：" +
             (read.member.empty() ? Text() : read.member + " ") + ZipFaultText(read.zipFault) +
             "。";
    case WorldOptionsProblem::Script:
      return "无法从 " + file + " 读取世界设置：脚本出错（" + read.message + "）。";
    case WorldOptionsProblem::Limit:
      return "无法从 " + file + " 读取世界设置：脚本" + LimitText(read.limit) + "，已被停止。";
    case WorldOptionsProblem::NoOptions:
      return "无法从 " + file + " 读取世界设置：脚本没有给出任何选项。";
    case WorldOptionsProblem::ReaderNotStarted:
      return "无法从 " + file + " 读取世界设置：" + ReaderNotStartedText(read.readerFault) + "。";
    case WorldOptionsProblem::Stopped:
      return "世界设置的读取已取消。";
    case WorldOptionsProblem::ReaderEnded:
      return "无法从 " + file + " 读取世界设置：读取进程意外退出。";
    case WorldOptionsProblem::TimedOut:
      return "无法从 " + file + " 读取世界设置：读取时间过长，已被停止。";
  }
  return Text();
}

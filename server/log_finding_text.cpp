/*
 * Puts verdicts and findings that were reached elsewhere into words, in two forms: short fixed
 * English words, and Chinese sentences for the server's owner, filled in with shard names, ports
 * and mod names. The functions keep no state and read no log, so the result depends only on the
 * arguments. The switches have no default; a value outside the enum falls through to the return
 * after the switch, or, in LogVerdictText, to a text without a verdict sentence.
 */
#include "server/log_finding_text.h"

namespace {

// "“名字”（workshop-1）" for a mod, its key alone where it has no name.
Text ModShown(const LogFinding& finding) {
  // The key is shown in both forms, so the mod can still be told apart when its name is missing or
  // shared.
  if (finding.modName.empty()) return finding.modKey;
  return "“" + finding.modName + "”（" + finding.modKey + "）";
}

// "Master 的 server_port（10999）".
Text PortOf(const Text& shard, const Text& port) {
  // An unknown port leaves the brackets out as well: "Master 的 server_port" and nothing more.
  return shard + " 的 server_port" + (port.empty() ? Text() : "（" + port + "）");
}

}  // namespace

// The words are string literals, so the caller may keep the pointer and must not free it.
const char* LogVerdictWord(LogVerdict verdict) {
  switch (verdict) {
    case LogVerdict::NoLog:
      return "no-log";
    case LogVerdict::Started:
      return "started";
    case LogVerdict::Starting:
      return "starting";
    case LogVerdict::Stopped:
      return "stopped";
    case LogVerdict::Failed:
      return "failed";
  }
  return "failed";
}

const char* LogFindingWord(LogFindingKind kind) {
  switch (kind) {
    case LogFindingKind::TokenInvalid:
      return "token-invalid";
    case LogFindingKind::TokenInUse:
      return "token-in-use";
    case LogFindingKind::PortInUse:
      return "port-in-use";
    case LogFindingKind::LanPort:
      return "lan-port";
    case LogFindingKind::NoMaster:
      return "no-master";
    case LogFindingKind::WorldGeneration:
      return "world-generation";
    case LogFindingKind::SaveUnreadable:
      return "save-unreadable";
    case LogFindingKind::ConfigNotWritable:
      return "config-not-writable";
    case LogFindingKind::RuntimeMissing:
      return "runtime-missing";
    case LogFindingKind::ModError:
      return "mod-error";
    case LogFindingKind::ModNotLoaded:
      return "mod-not-loaded";
    case LogFindingKind::ModOverridesUnreadable:
      return "modoverrides-unreadable";
    case LogFindingKind::ModDownload:
      return "mod-download";
    case LogFindingKind::LuaError:
      return "lua-error";
    case LogFindingKind::EndedUnready:
      return "ended-unready";
  }
  // A kind without a case here would pass for a Lua error, while LogFindingText would give it an
  // empty text; a new kind needs a case in both.
  return "lua-error";
}

Text LogVerdictText(const LogRun& run, const LogPlace& place) {
  // Tested before the verdict, which is not looked at when the file could not be read.
  if (run.unreadable)
    return place.shard + " 的日志文件读不出来（被占用、没有权限，或者是个文件夹）。";
  Text text;
  switch (run.verdict) {
    case LogVerdict::NoLog:
      // Returns at once, unlike the cases below: without a log there are no bytes or cluster for
      // the notes after the switch to speak of.
      return place.shard + " 还没有日志：服务器还没有运行过这个分片。";
    case LogVerdict::Started:
      text = place.shard + " 上次运行已经启动成功。";
      break;
    case LogVerdict::Starting:
      text = place.shard + " 正在启动，还没有就绪。";
      break;
    case LogVerdict::Stopped:
      text = place.shard + " 上次运行已经正常停止。";
      break;
    case LogVerdict::Failed:
      text = place.shard + " 上次运行没能启动。";
      break;
  }
  // The two notes are independent and both may follow the verdict, this one first.
  if (run.notText) text += "这个文件里有日志不会有的字节，可能不是服务器日志。";
  if (run.otherCluster) {
    text += "注意：这是集群 " + run.cluster + " 的日志，不是这个集群的。";
  }
  return text;
}

Text LogFindingText(const LogFinding& finding, const LogPlace& place) {
  switch (finding.kind) {
    case LogFindingKind::TokenInvalid:
      return "服务器令牌无效、已过期或没有找到，服务器不会启动。请在游戏主菜单的“账号”→“游戏”里，"
             "或在 Klei 账号页 accounts.klei.com 的“游戏服务器”里生成新令牌，填进“服务器令牌”后"
             "重新生成。";
    case LogFindingKind::TokenInUse:
      return "这个令牌正被另一个运行中的集群使用（新式令牌只能同时用在一个集群上）。请先停掉另一个"
             "集群；服务器崩溃后，Klei 会把令牌保留大约 30 分钟，之后才能再用。";
    case LogFindingKind::PortInUse:
      // Both shards' settings are named, since the two may be set to the same port. With Master on
      // 10999 and Caves on 10998, the text says Master's port is taken and gives Caves' port in
      // brackets to compare.
      return "端口被占用：" + PortOf(place.shard, place.serverPort) + "已经被别的程序用了（" +
             PortOf(place.otherShard, place.otherServerPort) + "）。请关掉占用它的程序，或在 " +
             place.shard + " 的 server.ini 里换一个端口；两个分片的端口不能相同。";
    case LogFindingKind::LanPort:
      return "局域网服务器的端口必须在 10998 到 11018 之间：请改 " + place.shard +
             " 的 server.ini 里的 server_port" +
             (place.serverPort.empty() ? Text() : "（现在是 " + place.serverPort + "）") + "。";
    case LogFindingKind::NoMaster:
      return "洞穴连不上地上（Master）：请确认 Master 正在运行，并检查 cluster.ini 的 "
             "master_port、cluster_key 和 bind_ip：两个分片读到的必须一样。";
    case LogFindingKind::WorldGeneration:
      return "世界生成失败，重试 5 次后放弃了。常见原因是世界生成选项或改地形的模组互相冲突："
             "请改回世界生成选项，或取消勾选改地形的模组后再试。";
    case LogFindingKind::SaveUnreadable:
      return "存档读不出来（为空或已损坏），常见于强制关机之后。请恢复一个备份，或把最新的那份"
             "快照移走，让服务器读取前一份。";
    case LogFindingKind::ConfigNotWritable:
      return "服务器不能写入它的文件夹：请检查存档文件夹的写入权限；杀毒软件的“受控文件夹访问”或"
             "同步盘也可能拦截。";
    case LogFindingKind::RuntimeMissing:
      return "缺少 Windows 运行库（vcruntime140.dll、msvcp140.dll 或 vcomp120.dll）：请安装微软的 "
             "Visual C++ 可再发行组件包（x64 和 x86 都装）。";
    case LogFindingKind::ModError:
      // A suspect is a mod the error merely passed through, so it is called a possible cause;
      // otherwise the text says outright that the mod failed. The advice is the same for both.
      if (finding.suspect) {
        return "这次错误经过模组" + ModShown(finding) +
               "，它可能是原因之一：请试着取消勾选它，或把它更新到最新版。";
      }
      return "模组" + ModShown(finding) + "出错了：请在列表中取消勾选它，或把它更新到最新版。";
    case LogFindingKind::ModNotLoaded:
      return "模组" + ModShown(finding) +
             "已经启用，但服务器没有加载它：服务器的 mods 文件夹里没有这个模组。请重新生成"
             "（会把勾选的模组复制过去），或检查服务器的文件夹。";
    case LogFindingKind::ModOverridesUnreadable:
      // The trouble lies in one shard's file and affects all its mods, so the shard is named and
      // no mod.
      return "服务器读不了 " + place.shard +
             " 的 modoverrides.lua，所有模组都没有启用：请修正或删掉这个文件后重新生成。";
    case LogFindingKind::ModDownload:
      return "服务器没能下载创意工坊模组（超时）：请检查服务器的网络；生成时复制到服务器 mods "
             "文件夹的模组不需要下载。";
    case LogFindingKind::LuaError:
      // No mod could be tied to the error, so the text refers to the log lines and leaves
      // finding's mod fields unused.
      return "游戏脚本出错了，没有查到与这个集群的哪个模组有关：请看这几行日志。";
    case LogFindingKind::EndedUnready:
      return "日志在服务器就绪之前就结束了，没有写出原因：服务器可能被关掉了或崩溃了。请看日志"
             "最后几行。";
  }
  return Text();
}

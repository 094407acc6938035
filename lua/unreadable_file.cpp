#include "lua/unreadable_file.h"

Text UnreadableCauseText(const UnreadableFile& file) {
  switch (file.cause) {
    case UnreadableCause::CannotOpen:
      return "无法打开它（可能被其他程序占用，或没有读取权限）";
    case UnreadableCause::NotUtf8:
      return "它不是 UTF-8 编码的文本";
    case UnreadableCause::LuaError:
      return "Lua 无法运行它：" + file.luaError;
    case UnreadableCause::NotATable:
      return "它没有返回一个表（return { ... }）";
    case UnreadableCause::TimedOut:
      return "读取它用的时间太长";
    case UnreadableCause::ReaderEnded:
      return "读取它的进程崩溃了";
    case UnreadableCause::ReaderNotStarted:
      return ReaderNotStartedText(file.fault);
  }
  return Text();
}

Text ReaderNotStartedText(FileFault fault) {
  Text text = "读取 Lua 文件的进程（本程序再次启动自己）无法启动：";
  switch (fault.Which()) {
    case FileFault::Reason::None:
      text += "它启动后没有应答就退出了（可能被杀毒软件拦截：把本程序加入杀毒软件的信任区）";
      break;
    case FileFault::Reason::AccessDenied:
      text += "系统拒绝启动它（杀毒软件或系统策略阻止了本程序：把本程序加入杀毒软件的信任区）";
      break;
    case FileFault::Reason::Quarantined:
      text += "杀毒软件认为本程序带有病毒，阻止了它（确认是误报后把本程序加入信任区）";
      break;
    case FileFault::Reason::NotFound:
      text += "找不到本程序的文件（它已被移动或删除：重新解压或安装本程序）";
      break;
    default:
      text += "系统无法启动它";
      break;
  }
  // The code is what a search or a helper can go by.
  if (fault.SystemError() != 0)
    text += "（错误代码 " + IntToText(static_cast<int>(fault.SystemError())) + "）";
  return text;
}

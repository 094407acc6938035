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
      return "无法启动读取它的进程";
  }
  return Text();
}

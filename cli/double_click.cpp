// Services: StartedByDoubleClick, DoubleClickNote.
#include "cli/double_click.h"

bool StartedByDoubleClick(size_t argumentCount, unsigned consoleProcesses) {
  // A console of cmd or PowerShell counts them too.
  return argumentCount == 0 && consoleProcesses == 1;
}

Text DoubleClickNote() {
  return "这是命令行程序，请在命令提示符或 PowerShell 里运行，例如 tamberlode-cli "
         "mods；要用窗口请运行"
         " tamberlode.exe\n\n按任意键关闭。\n";
}

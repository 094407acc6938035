// tamberlode-cli with a console of its own: the count of the console's processes decides.
#include "cli/double_click.h"

#include <gtest/gtest.h>

namespace {

TEST(DoubleClickTest, OnlyNoArgumentsInAConsoleOfItsOwnIsADoubleClick) {
  struct Case {
    size_t arguments;
    unsigned processes;
    bool doubleClicked;
  };
  const Case cases[] = {
      {0, 1, true},   // Explorer made the console for it
      {0, 2, false},  // typed in cmd: cmd shares the console
      {0, 3, false},  // from a batch file run in cmd
      {0, 0, false},  // no console (output to a pipe of a program without one), and Linux
      {1, 1, false},  // a shortcut with "mods" in it
      {2, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartedByDoubleClick(c.arguments, c.processes), c.doubleClicked)
        << c.arguments << " arguments, " << c.processes << " processes";
  }
}

TEST(DoubleClickTest, TheNoteSaysWhatToRunInChinese) {
  EXPECT_EQ(DoubleClickNote(),
            Text("这是命令行程序，请在命令提示符或 PowerShell 里运行，例如 tamberlode-cli mods；"
                 "要用窗口请运行 tamberlode.exe\n\n按任意键关闭。\n"));
}

}  // namespace

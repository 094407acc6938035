#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "tests/cli/cli_fixture.h"
#include "ui/controls.h"

namespace {

using ModsCommandTest = CliTest;

TEST_F(ModsCommandTest, ListsTheRowsOfTheWindowsList) {
  std::string windowRows;
  int rowCount = 0;
  RunWindow(NewCliRun("window", Settings(Client(), Folder("server"))), [&] {
    rowCount = GetListItemCount(kModList);
    for (int row = 0; row < rowCount; ++row) {
      windowRows +=
          Utf8(GetListItemText(kModList, row, 0) + "\t" + GetListItemText(kModList, row, 1) + "\t" +
               GetListItemText(kModList, row, 2)) +
          "\n";
    }
  });
  ASSERT_EQ(rowCount, 3) << "the fixture's three client-required mods";
  // Number, name and path as the user reads the path.
  EXPECT_EQ(windowRows,
            Utf8("1\t模组一\t" + temp_.Shown("客户端/mods/workshop-1/modinfo.lua") + "\n" +
                 "2\tSecond Mod\t" + temp_.Shown("客户端/mods/workshop-2/modinfo.lua") + "\n" +
                 "3\t第四\t" + temp_.Shown("客户端/mods/模组四/modinfo.lua") + "\n"));

  struct Source {
    const char* what;
    const char* folder;
    std::optional<std::string> settings;
    std::vector<std::string> arguments;
  };
  const Source sources[] = {
      {"folder given, no settings file",
       "given",
       std::nullopt,
       {"mods", "--client", Arg(Client())}},
      {"folder saved", "saved", Settings(Client(), Text()), {"mods"}},
#ifndef _WIN32
      // As the Linux program saves it: the user's form in UTF-8.
      {"folder saved in the user's form",
       "user",
       "[1]\r\n1=" + Utf8(temp_.Shown("客户端")) + "\r\n",
       {"mods"}},
#endif
  };
  for (const Source& source : sources) {
    const Text run = NewCliRun(source.folder, source.settings);
    const ProcessResult result = RunCli(run, source.arguments);
    EXPECT_EQ(result.exitCode, 0) << source.what << "\n" << result.err;
    EXPECT_EQ(result.out, windowRows) << source.what;
    EXPECT_EQ(result.err, "") << source.what;
    EXPECT_EQ(ReadTestFile(OwnSettingsFileIn(run)),
              source.settings ? *source.settings : std::string("<missing>"))
        << "a given folder is not saved";
  }
}

}  // namespace

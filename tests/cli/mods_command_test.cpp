#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "platform/window_system.h"
#include "tests/cli/cli_fixture.h"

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
  // Number, name, path: the three mods every client needs, in the order the folder lists them.
  const std::string mods = Utf8(Client() + "\\mods\\");
  EXPECT_EQ(windowRows, Utf8(u8"1\t模组一\t") + mods + "workshop-1\\modinfo.lua\n" +
                            "2\tSecond Mod\t" + mods + "workshop-2\\modinfo.lua\n" +
                            Utf8(u8"3\t第四\t") + mods + Utf8(u8"模组四\\modinfo.lua\n"));
  EXPECT_EQ(rowCount, 3);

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
  };
  for (const Source& source : sources) {
    const Text run = NewCliRun(source.folder, source.settings);
    const ProcessResult result = RunCli(run, source.arguments);
    EXPECT_EQ(result.exitCode, 0) << source.what << "\n" << result.err;
    EXPECT_EQ(result.out, windowRows) << source.what;
    EXPECT_EQ(result.err, "") << source.what;
    EXPECT_EQ(ReadTestFile(run + "\\tamberlode.ini"),
              source.settings ? *source.settings : std::string("<missing>"))
        << "a given folder is not saved";
  }
}

}  // namespace

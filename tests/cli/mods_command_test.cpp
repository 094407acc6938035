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
               GetListItemText(kModList, row, kPathColumn)) +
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
    std::string rest;
    EXPECT_EQ(FirstColumns(result.out, 3, &rest), windowRows) << source.what;
    // Then who needs each, and the server's copy, unknown without the server's folder.
    EXPECT_EQ(rest, "all-clients\tunknown\nall-clients\tunknown\nall-clients\tunknown\n")
        << source.what;
    EXPECT_EQ(result.err, "") << source.what;
    EXPECT_EQ(ReadTestFile(OwnSettingsFileIn(run)),
              source.settings ? *source.settings : std::string("<missing>"))
        << "a given folder is not saved";
  }
}

// --all lists the server's own mods after the others; with the server's folder each row says
// what its copy there is; a modinfo.lua that cannot be opened is named on standard error.
TEST_F(ModsCommandTest, AllModsTheServersCopiesAndFilesLeftOut) {
  WriteTestFile(Client() + "\\mods\\quick-pick\\modinfo.lua",
                "name = \"Quick Pick\"\nversion = \"2\"\n");
  MakeTestFolders(Client() + "\\mods\\locked\\modinfo.lua");
  // The server holds an older copy of the second mod.
  WriteTestFile(Folder("server\\mods\\workshop-2\\modinfo.lua"),
                "name = \"Second Mod\" version = \"0.9\" all_clients_require_mod = true\n");
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const ProcessResult all = RunCli(run, {"mods", "--all"});
  EXPECT_EQ(all.exitCode, 0) << all.err;
  std::string rest;
  EXPECT_EQ(FirstColumns(all.out, 2), Utf8("1\t模组一\n2\tSecond Mod\n3\t第四\n4\tQuick Pick\n"));
  FirstColumns(all.out, 3, &rest);
  EXPECT_EQ(rest,
            "all-clients\tabsent\nall-clients\tolder 0.9 -\nall-clients\tabsent\n"
            "server-only\tabsent\n");
  EXPECT_EQ(all.err,
            Utf8("tamberlode-cli: left out " + temp_.Shown("客户端/mods/locked/modinfo.lua") +
                 ": it cannot be opened\n"));

  const ProcessResult listed = RunCli(run, {"mods"});
  EXPECT_EQ(FirstColumns(listed.out, 2), Utf8("1\t模组一\n2\tSecond Mod\n3\t第四\n"))
      << "without --all, the mods every player needs";

  // A server whose build is older than the game's is said once, on standard error.
  WriteTestFile(Client() + "\\version.txt", "638228\n");
  WriteTestFile(Folder("server\\version.txt"), "620001\n");
  const ProcessResult older = RunCli(run, {"mods"});
  EXPECT_EQ(older.exitCode, 0) << older.err;
  EXPECT_NE(older.err.find(Utf8("专用服务器的版本（620001）比游戏客户端（638228）旧")),
            std::string::npos)
      << older.err;
}

// cmd's for /f and findstr read a program's output in the console's code page, 936 on a Chinese
// Windows: with --encoding gbk the rows are written in it (the test's own literals are code page
// 936), by default in UTF-8.
TEST_F(ModsCommandTest, EncodingGbkWritesTheRowsInCodePage936) {
  const Text run = NewCliRun("run", Settings(Client(), Text()));
  const std::string rows = "1\t模组一\t" + temp_.Shown("客户端/mods/workshop-1/modinfo.lua") +
                           "\n" + "2\tSecond Mod\t" +
                           temp_.Shown("客户端/mods/workshop-2/modinfo.lua") + "\n" + "3\t第四\t" +
                           temp_.Shown("客户端/mods/模组四/modinfo.lua") + "\n";
  const ProcessResult gbk = RunCli(run, {"mods", "--encoding", "gbk"});
  EXPECT_EQ(gbk.exitCode, 0) << gbk.err;
  EXPECT_EQ(FirstColumns(gbk.out, 3), rows);
  const ProcessResult utf8 = RunCli(run, {"mods", "--encoding", "utf-8"});
  EXPECT_EQ(FirstColumns(utf8.out, 3), Utf8(rows));
  const ProcessResult neither = RunCli(run, {"mods", "--encoding", "big5"});
  EXPECT_EQ(neither.exitCode, 2);
  EXPECT_EQ(neither.out, "");
}

// The Steam edition's server downloads at its start what its setup file names: such a mod reads so
// until a copy is there (an empty folder is one); one the game refuses is named on standard error.
// The tests' Windows client is WeGame's, whose server downloads nothing.
TEST_F(ModsCommandTest, WhatTheServerDownloadsAndWhatTheGameRefuses) {
  WriteTestFile(Folder("server\\mods\\dedicated_server_mods_setup.lua"),
                "-- mine\nServerModSetup(\"2\")\nServerModSetup(\"1\")\n");
  MakeTestFolders(Folder("server\\mods\\workshop-1"));
  WriteTestFile(Client() + "\\mods\\zz-refused\\modinfo.lua",
                "name = \"Refused\" api_version = 11 all_clients_require_mod = true\n");
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const ProcessResult result = RunCli(run, {"mods"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::string rest;
  FirstColumns(result.out, 3, &rest);
#ifdef _WIN32
  const std::string second = "all-clients\tabsent\n";
#else
  const std::string second = "all-clients\tserver downloads it\n";
#endif
  EXPECT_EQ(rest,
            "all-clients\tfiles differ -\n" + second + "refused\tabsent\nall-clients\tabsent\n");
  EXPECT_EQ(result.err, Utf8("tamberlode-cli: the game refuses to load " +
                             temp_.Shown("客户端/mods/zz-refused/modinfo.lua") +
                             ": api_version 11 比游戏新\n"));
}

}  // namespace

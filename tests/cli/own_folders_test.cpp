// The window and tamberlode-cli keep the settings file and the cluster in the same folders: on
// Linux the desktop's configuration and data folders, on Windows beside the program.
#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "core/paths.h"
#include "platform/program_folders.h"
#include "platform/user_paths.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/mod_reader_for_tests.h"
#include "ui/controls.h"
#include "ui/null/null_window_system.h"

namespace {

using OwnFoldersTest = CliTest;

TEST_F(OwnFoldersTest, WindowAndCommandLineUseTheSameFolders) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text program = NewCliRun("program", std::nullopt);
#ifdef _WIN32
  const Text settings = program + "\\tamberlode.ini";
  const Text cluster = program + "\\MyDediServer";
#else
  // The home folder of the test, and neither variable: their usual places under it.
  ScopedEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", std::nullopt);
  environment.Set("XDG_DATA_HOME", std::nullopt);
  const Text settings = Folder("home\\.config\\tamberlode\\tamberlode.ini");
  const Text cluster = Folder("home\\.local\\share\\tamberlode\\MyDediServer");
#endif

  // The window asks for both folders, saves them, and generates.
  null_ui::Reset();
  null_ui::QueuePickerAnswer(Client());
  null_ui::QueuePickerAnswer(Folder("server"));
  std::string windowRows;
  null_ui::SetUserSession([&] {
    for (int row = 0; row < GetListItemCount(kModList); ++row) {
      windowRows +=
          Utf8(GetListItemText(kModList, row, 0) + "\t" + GetListItemText(kModList, row, 1) + "\t" +
               GetListItemText(kModList, row, kPathColumn)) +
          "\n";
    }
    null_ui::Click(kGenerateButton);
  });
  ProgramState state;
  ASSERT_EQ(RunProgramIn(platform::ProgramFoldersBeside(program), TestReader(), state), 0);
  EXPECT_NE(ReadTestFile(settings).find("2="), std::string::npos) << ReadTestFile(settings);
  const std::string windowCluster = ReadTestFile(cluster + "\\cluster.ini");
  EXPECT_NE(windowCluster, "<missing>");
  ASSERT_FALSE(windowRows.empty());

  // tamberlode-cli, started from the same folder, finds those folders without being told.
  const ProcessResult mods = RunCliAsIs(program, {"mods"});
  EXPECT_EQ(mods.exitCode, 0) << mods.err;
  EXPECT_EQ(FirstColumns(mods.out, 3), windowRows);
  const std::string saved = ReadTestFile(settings);
  const ProcessResult generate = RunCliAsIs(program, {"generate", "--no-server-copy"});
  EXPECT_EQ(generate.exitCode, 0) << generate.err;
  EXPECT_EQ(generate.out, Utf8("创建存档完成，路径：" + platform::UserPath(cluster)) + "\n");
  EXPECT_EQ(ReadTestFile(settings), saved) << "the command line saves nothing";
#ifndef _WIN32
  // The command line found the window's cluster and kept it, its key included.
  EXPECT_EQ(ReadTestFile(cluster + "\\cluster.ini"), windowCluster);
  EXPECT_EQ(TreeSnapshot(program).size(), 1u) << "nothing beside the program but itself";
#endif
}

#ifndef _WIN32
TEST_F(OwnFoldersTest, EarlierSettingsBesideTheProgramAreReadAndNeverWritten) {
  const Text program = NewCliRun("program", std::nullopt);
  const std::string earlier = Settings(Client(), Folder("server"));
  WriteTestFile(program + "\\tamberlode.ini", earlier);
  const ProcessResult mods = RunCli(program, {"mods"});
  EXPECT_EQ(mods.exitCode, 0) << mods.err;
  EXPECT_NE(mods.out.find(Utf8(Text("\t模组一\t"))), std::string::npos) << mods.out;
  const ProcessResult generate = RunCli(program, {"generate", "--no-server-copy"});
  EXPECT_EQ(generate.exitCode, 0) << generate.err;
  EXPECT_NE(ReadTestFile(OwnClusterIn(program) + "\\cluster.ini")
                .find("cluster_key = abcdefghijklmn\r\n"),
            std::string::npos)
      << "the key of the earlier file";
  EXPECT_FALSE(TestPathExists(program + "\\MyDediServer"));
  EXPECT_EQ(ReadTestFile(program + "\\tamberlode.ini"), earlier);
  EXPECT_EQ(ReadTestFile(OwnSettingsFileIn(program)), "<missing>");
}
#endif

// Started from inside an archive, tamberlode-cli runs from a folder under the temporary folder
// that the archiver removes: it exits 1 with the window's message before it reads or writes
// anything; --version still answers.
TEST_F(OwnFoldersTest, ARunFolderInsideTheTemporaryFolderIsRefused) {
  const Text run = NewCliRun("Temp\\7zO12345678\\Tamberlode", Settings(Client(), Folder("server")));
  const TemporaryFolderSetting setting(Folder("Temp"));
  const Text runFolder = FolderOfPath(OwnClusterIn(run));
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"mods"}, {"options", "1"}, {"generate", "--no-server-copy"}}) {
    SCOPED_TRACE(command[0]);
    const ProcessResult result = RunCli(run, command);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              Utf8("tamberlode-cli: 程序正在临时文件夹中运行：" + platform::UserPath(runFolder) +
                   "\n这通常是因为直接在压缩包里双击运行了程序。压缩软件关闭后会删除这个文件夹，"
                   "程序保存的设置和生成的存档也会一起丢失。\n请先把压缩包里的文件解压到一个单独"
                   "的文件夹，再从那里启动程序。\n"));
  }
  EXPECT_FALSE(TestPathExists(OwnClusterIn(run)));
  EXPECT_EQ(RunCli(run, {"--version"}).exitCode, 0);
}

}  // namespace

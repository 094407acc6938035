#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window_layout.h"
#include "core/paths.h"
#include "platform/folder_lock.h"
#include "platform/native_paths.h"
#include "tests/cli/cli_fixture.h"
#include "ui/controls.h"
#include "ui/null/null_window_system.h"

namespace {

const Text kClusterFiles[] = {"cluster_token.txt",          "cluster.ini",
                              "Master\\server.ini",         "Master\\modoverrides.lua",
                              "Caves\\server.ini",          "Caves\\modoverrides.lua",
                              "Caves\\worldgenoverride.lua"};

void TickRowNumbered(const Text& number) {
  for (int row = 0; row < GetListItemCount(kModList); ++row) {
    if (GetListItemText(kModList, row, 0) == number) SetListItemChecked(kModList, row, true);
  }
}

// The same values given to tamberlode-cli and typed into the window.
struct FormCase {
  const char* what;
  std::vector<std::string> options;
  void (*fillWindow)();
};

const FormCase kFormCases[] = {
    {"untouched form", {}, [] {}},
    {"every option",
     {"--token", "pds-g^token", "--name", Utf8(u8"我的服务器"), "--description",
      Utf8(u8"描述 \"quoted\" \\ text"), "--password", "p w", "--max-players", "24", "--pvp",
      "--console", "--mode", "wilderness", "--mod", "3", "--mod", "1"},
     [] {
       null_ui::TypeText(kTokenEdit, "pds-g^token");
       null_ui::TypeText(kNameEdit, "我的服务器");
       null_ui::TypeText(kDescriptionEdit, "描述 \"quoted\" \\ text");
       null_ui::TypeText(kPasswordEdit, "p w");
       null_ui::SelectComboItem(kPlayersCombo, 2);
       TickRowNumbered("1");
       TickRowNumbered("3");
       null_ui::Click(kPvpCheck);
       null_ui::Click(kConsoleCheck);
       null_ui::Click(kWildernessRadio);
     }},
    {"values joined with =",
     {"--max-players=6", "--mode=endless", "--mod=2", "--name=Cluster"},
     [] {
       null_ui::SelectComboItem(kPlayersCombo, 0);
       null_ui::Click(kEndlessRadio);
       TickRowNumbered("2");
       null_ui::TypeText(kNameEdit, "Cluster");
     }},
    {"survival mode clicked", {"--mode", "survival"}, [] { null_ui::Click(kSurvivalRadio); }},
};

class GenerateCommandTest : public CliTest {
 protected:
  // The game's folder that holds the cluster copy: "Klei" in the documents, ".klei" at home.
  Text GameFolder() const { return FolderOfPath(FolderOfPath(ServerCopy().Cluster())); }

  std::vector<std::string> Generate(const Text& server, const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"generate", "--client", Arg(Client()), "--server",
                                          Arg(server)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
  }
};

TEST_F(GenerateCommandTest, WritesWhatTheWindowWritesForTheSameValues) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  for (const FormCase& form : kFormCases) {
    SCOPED_TRACE(form.what);
    const Text name = IntToText(static_cast<int>(&form - kFormCases));
    MakeTestFolders(Folder("ws" + name + "\\mods"));
    MakeTestFolders(Folder("cs" + name + "\\mods"));
    // Both start from nothing remembered.
    std::error_code ignored;
    std::filesystem::remove_all(platform::NativePath(ServerCopy().Cluster()), ignored);
    const Text windowRun = NewCliRun("window" + name, Settings(Client(), Folder("ws" + name)));
    RunWindow(windowRun, [&] {
      form.fillWindow();
      null_ui::Click(kGenerateButton);
    });
    const std::string windowMessages = WindowMessages();
    const Text documents = ServerCopy().Cluster();
    EXPECT_EQ(windowMessages, Utf8("创建存档完成，路径：" + ServerCopy().ShownCluster()) + "\n");
    std::filesystem::remove_all(platform::NativePath(documents), ignored);

    const std::string settings = Settings(Text(), Text());
    const Text cliRun = NewCliRun("cli" + name, settings);
    const ProcessResult result = RunCli(cliRun, Generate(Folder("cs" + name), form.options));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, windowMessages);
    EXPECT_EQ(result.err, "");
    for (const Text& file : kClusterFiles) {
      const std::string written = ReadTestFile(OwnClusterIn(windowRun) + "\\" + file);
      EXPECT_NE(written, "<missing>") << file;
      EXPECT_EQ(ReadTestFile(OwnClusterIn(cliRun) + "\\" + file), written) << file;
      EXPECT_EQ(ReadTestFile(documents + "\\" + file), written) << file;
    }
    EXPECT_EQ(TreeSnapshot(Folder("cs" + name)), TreeSnapshot(Folder("ws" + name)))
        << "the same mods copied to the server";
    EXPECT_EQ(ReadTestFile(OwnSettingsFileIn(cliRun)), settings) << "given folders not saved";
  }
  EXPECT_NE(ReadTestFile(OwnClusterIn(Folder("cli1")) + "\\cluster.ini")
                .find(Utf8(u8"cluster_name = 我的服务器\r\n")),
            std::string::npos);
  EXPECT_TRUE(TestPathExists(Folder("cs1\\mods\\workshop-1\\scripts\\main.lua")));
}

TEST_F(GenerateCommandTest, WithoutServerCopyTheClusterStaysBesideTheProgram) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // The option's earlier name does the same, for the scripts that use it.
  for (const char* option : {"--no-server-copy", "--no-documents-copy"}) {
    SCOPED_TRACE(option);
    const Text run = NewCliRun(Text("run") + option, Settings(Client(), Folder("server")));
    const ProcessResult result = RunCli(run, {"generate", option});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              Utf8("创建存档完成，路径：" + temp_.Shown("run" + Text(option) + "/" + kOwnCluster)) +
                  "\n");
    EXPECT_EQ(ReadTestFile(OwnClusterIn(run) + "\\Master\\modoverrides.lua"),
              "return {\r\n\r\n  }");
    EXPECT_FALSE(TestPathExists(GameFolder()));
  }
}

// The Steam edition's server is told to download the ticked Workshop mod, unless the option says
// not to; the tests' Windows client is WeGame's, whose server has nothing to read there.
TEST_F(GenerateCommandTest, TheServerModsSetupFileNamesTheTickedModUnlessSwitchedOff) {
#ifdef _WIN32
  const std::string added = "";
#else
  const std::string added = "ServerModSetup(\"1\") -- added by Tamberlode\n";
#endif
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::string after;
  } cases[] = {{"on", {}, "-- mine\n" + added}, {"off", {"--no-server-mods-setup"}, "-- mine\n"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const Text server = Folder(Text("server-") + each.name);
    WriteTestFile(server + "\\mods\\dedicated_server_mods_setup.lua", "-- mine\n");
    const Text run = NewCliRun(Text("run-") + each.name, Settings(Client(), server));
    std::vector<std::string> arguments = {"generate", "--mod", "1", "--no-server-copy"};
    arguments.insert(arguments.end(), each.options.begin(), each.options.end());
    const ProcessResult result = RunCli(run, arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadTestFile(server + "\\mods\\dedicated_server_mods_setup.lua"), each.after);
    EXPECT_TRUE(TestPathExists(server + "\\mods\\workshop-1\\modinfo.lua"));
  }
}

// A mod the game refuses to load cannot be ticked: asked for, it is bad input and nothing is done.
TEST_F(GenerateCommandTest, AModTheGameRefusesCannotBeTicked) {
  WriteTestFile(Client() + "\\mods\\zz-refused\\modinfo.lua",
                "name = \"Refused\" api_version = 10 all_clients_require_mod = true\n");
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const ProcessResult result = RunCli(run, {"generate", "--mod", "3", "--no-server-copy"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find(Utf8("--mod 3: the game refuses to load Refused (缺少 description、"
                                 "author、version), so it cannot be ticked")),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(TestPathExists(Folder("server\\mods\\zz-refused")));
  EXPECT_FALSE(TestPathExists(OwnClusterIn(run)));
}

// The mods a ticked mod (row 1: "needs" comes first) needs come along, and standard error says so
// and names what is missing.
TEST_F(GenerateCommandTest, ATickedModBringsWhatItNeedsAndTheMissingIsAWarning) {
  WriteTestFile(Client() + "\\mods\\needs\\modinfo.lua",
                "name = \"Needs\" all_clients_require_mod = true mod_dependencies = "
                "{{workshop = \"workshop-2\"}, {[\"gone\"] = false}}\n");
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const ProcessResult result = RunCli(
      run, {"generate", "--mod", "1", "--no-server-copy", "--no-server-mods-setup", "--quiet"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, Utf8("tamberlode-cli: 同时勾选了所需的模组：Second Mod\n"
                             "tamberlode-cli: 以下模组所需的模组没有安装，服务器启动时可能无法加载"
                             "它们（存档照常生成）：\n"
                             "tamberlode-cli: Needs：gone\n"));
  EXPECT_TRUE(TestPathExists(Folder("server\\mods\\workshop-2\\modinfo.lua")));
  EXPECT_TRUE(TestPathExists(Folder("server\\mods\\needs\\modinfo.lua")));
}

TEST_F(GenerateCommandTest, WhileAnotherGenerationRunsNothingIsDoneAndTheStatusIs1) {
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const Text runFolder = FolderOfPath(OwnClusterIn(run));
  MakeTestFolders(runFolder);
  const FolderLock running(runFolder);
  ASSERT_FALSE(running.HeldElsewhere());
  const auto before = TreeSnapshot(temp_.Path());
  const ProcessResult result = RunCli(run, {"generate", "--mod", "1", "--no-server-copy"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(
      result.err,
      Utf8("另一次生成正在进行，这次没有做任何改动：" + temp_.Shown("run/" + kOwnCluster)) + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(TreeSnapshot(temp_.Path()), before);
}

TEST_F(GenerateCommandTest, FailedCopiesPrintTheWindowsFailureItems) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  // The server's mods folder cannot take the mods: a file stands in its place.
  WriteTestFile(Folder("broken\\mods"), "not a folder");
  RunWindow(NewCliRun("window", Settings(Client(), Folder("broken"))), [] {
    TickRowNumbered("1");
    TickRowNumbered("2");
    null_ui::Click(kGenerateButton);
  });
  const std::string windowMessages = WindowMessages();
  ASSERT_EQ(windowMessages.rfind(Utf8("生成存档失败，以下项目未完成：\n"), 0), 0u)
      << windowMessages;

  const ProcessResult result = RunCli(NewCliRun("cli", Settings(Text(), Text())),
                                      Generate(Folder("broken"), {"--mod", "2", "--mod", "1"}));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, windowMessages);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, Utf8("生成存档失败，以下项目未完成：\n"
                             "这里是一个同名的文件，不是文件夹（移走或改名这个文件）：\n" +
                             temp_.Shown("broken/mods") + "\n"));
  EXPECT_FALSE(TestPathExists(GameFolder())) << "no broken cluster in documents";
}

// Form options left out keep what the window would show: the cluster the server has. --mod
// replaces its ticks, --fresh starts from the empty form; the owner's modoverrides.lua is edited
// in place.
TEST_F(GenerateCommandTest, OptionsLeftOutKeepTheRememberedCluster) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text cluster = ServerCopy().Cluster();
  const struct {
    const char* what;
    std::vector<std::string> options;
    std::vector<std::string> linesInClusterIni;
    std::string overrides;
  } cases[] = {
      {"nothing given",
       {},
       {Utf8(u8"cluster_name = 老朋友\r\n"), "cluster_password = pw\r\n", "max_players = 36\r\n",
        "game_mode = endless\r\n"},
       "return { [\"workshop-2\"] = { enabled = true, configuration_options = { x = 1 } } }"},
      {"a name and a tick given",
       {"--name", "New", "--mod", "1"},
       {"cluster_name = New\r\n", "cluster_password = pw\r\n", "game_mode = endless\r\n"},
       "return { [\"workshop-1\"] = {enabled=true} }"},
      {"fresh",
       {"--fresh"},
       {Utf8(u8"cluster_name = 饥荒小队\r\n"), "cluster_password = \r\n", "max_players = 12\r\n",
        "game_mode = survival\r\n"},
       "return { }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveTestTree(cluster);
    WriteTestFile(cluster + "\\cluster_token.txt", "pds-g^remembered");
    WriteTestFile(cluster + "\\cluster.ini",
                  Utf8(u8"[GAMEPLAY]\r\ngame_mode = endless\r\nmax_players = 36\r\n"
                       u8"[NETWORK]\r\ncluster_name = 老朋友\r\ncluster_password = pw\r\n"));
    WriteTestFile(
        cluster + "\\Master\\modoverrides.lua",
        "return { [\"workshop-2\"] = { enabled = true, configuration_options = { x = 1 } } }");
    const Text run = NewCliRun(c.what, Settings(Text(), Text()));
    const ProcessResult result = RunCli(run, Generate(Folder("server"), c.options));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string ini = ReadTestFile(cluster + "\\cluster.ini");
    for (const std::string& line : c.linesInClusterIni) {
      EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
    }
    EXPECT_EQ(ReadTestFile(cluster + "\\Master\\modoverrides.lua"), c.overrides);
    EXPECT_EQ(
        ReadTestFile(cluster + "\\cluster_token.txt"),
        std::string(c.options.empty() || c.options[0] != "--fresh" ? "pds-g^remembered" : ""));
  }
}

}  // namespace

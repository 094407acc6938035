// tamberlode-cli generate while a program named as the dedicated server runs: the tests' sleeper
// copied into a server's bin64 and started with a shard's command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/native_paths.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/running_program.h"

namespace {

#ifdef _WIN32
const Text kServerProgram = "dontstarve_dedicated_server_nullrenderer_x64.exe";
#else
const Text kServerProgram = "dontstarve_dedicated_server_nullrenderer_x64";
#endif

class RunningServerTest : public CliTest {
 protected:
  // The server program in the root's bin64, a copy of the sleeper.
  static Text InstallServerProgram(const Text& root) {
    const Text program = root + "\\bin64\\" + kServerProgram;
    MakeTestFolders(root + "\\bin64");
    std::error_code error;
    std::filesystem::copy_file(platform::NativePath(SleeperBesideTests()),
                               platform::NativePath(program), error);
    EXPECT_FALSE(error) << "the sleeper is built beside the tests: " << Utf8(SleeperBesideTests());
    return program;
  }

  std::vector<std::string> Generate() const {
    return {"generate", "--client", Arg(Client()), "--server", Arg(Folder("server")), "--mod", "1"};
  }

  // Every file under the test's folder, the program's own run folder and the documents folder.
  std::map<std::string, std::string> Everything() const {
    std::map<std::string, std::string> all;
    for (const auto& [path, content] : TreeSnapshot(temp_.Path())) all["test/" + path] = content;
    if (ServerCopyUsable()) {
      for (const auto& [path, content] : TreeSnapshot(ServerCopy().Cluster())) {
        all["documents/" + path] = content;
      }
    }
    return all;
  }
};

TEST_F(RunningServerTest, AShardOfTheClusterStopsTheGenerationWithNothingChanged) {
  const Text program = InstallServerProgram(Folder("server"));
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  // What an earlier generation left, which must stay as it is.
  WriteTestFile(OwnClusterIn(run) + "\\cluster.ini", "[GAMEPLAY]\r\nmax_players = 6\r\n");
  if (ServerCopyUsable()) {
    WriteTestFile(ServerCopy().Cluster() + "\\Caves\\worldgenoverride.lua", "return {}\n");
  }
  const RunningProgram caves(program, {"-console", "-cluster", "MyDediServer", "-shard", "Caves"});
  ASSERT_NE(caves.Id(), 0u);
  const auto before = Everything();

  const ProcessResult result = RunCli(run, Generate());
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(
      result.err.find(Utf8(u8"分片 Caves（进程 ") + std::to_string(caves.Id()) + Utf8(u8"）")),
      std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("c_shutdown()"), std::string::npos) << result.err;
  EXPECT_EQ(Everything(), before);
}

// Only a server of this root that runs this cluster counts: the generation goes ahead.
TEST_F(RunningServerTest, AnotherClusterOrAnotherRootDoesNotCount) {
  // Installed once: a program file just ended may be held by the system for a moment.
  const Text ours = InstallServerProgram(Folder("server"));
  const Text another = InstallServerProgram(Folder("other server"));
  const struct {
    const char* what;
    const Text& program;
    std::vector<std::string> arguments;
  } cases[] = {
      {"another cluster", ours, {"-console", "-cluster", "Other", "-shard", "Caves"}},
      {"no cluster: Cluster_1", ours, {"-console", "-shard", "Master"}},
      {"another root", another, {"-console", "-cluster", "MyDediServer", "-shard", "Caves"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Text run = NewCliRun("run " + Text(c.what), Settings(Client(), Folder("server")));
    const RunningProgram other(c.program, c.arguments);
    ASSERT_NE(other.Id(), 0u);
    std::vector<std::string> arguments = Generate();
    arguments.push_back("--no-server-copy");
    const ProcessResult result = RunCli(run, arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(ReadTestFile(OwnClusterIn(run) + "\\cluster.ini"), "<missing>");
  }
}

}  // namespace

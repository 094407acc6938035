#include <gtest/gtest.h>

#include <sstream>

#include "tests/cli/cli_fixture.h"

namespace {

using HelpVersionTest = CliTest;

TEST_F(HelpVersionTest, HelpShowsTheUsageWithOneLinePerOption) {
  const Text run = NewCliRun("run", std::nullopt);
  const ProcessResult result = RunCli(run, {"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind("Usage:\n", 0), 0u) << result.out;
  const char* options[] = {
      "--client",      "--server",     "--fresh",       "--token", "--name",
      "--description", "--password",   "--max-players", "--pvp",   "--no-pvp",
      "--console",     "--no-console", "--mode",        "--mod",   "--no-documents-copy",
      "--help",        "--version"};
  for (const std::string option : options) {
    int lines = 0;
    std::istringstream text(result.out);
    for (std::string line; std::getline(text, line);) {
      const size_t start = line.find_first_not_of(' ');
      if (start != std::string::npos && line.compare(start, option.size() + 1, option + " ") == 0) {
        ++lines;
      }
    }
    EXPECT_EQ(lines, 1) << option;
  }
  EXPECT_EQ(RunCli(run, {"generate", "--help"}).out, result.out) << "help within a command";
}

TEST_F(HelpVersionTest, VersionShowsTheProgramsVersion) {
  const ProcessResult result = RunCli(NewCliRun("run", std::nullopt), {"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "tamberlode-cli " TAMBERLODE_VERSION "\n");
  EXPECT_EQ(result.err, "");
}

}  // namespace

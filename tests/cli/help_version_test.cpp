#include <gtest/gtest.h>

#include <sstream>

#include "tests/cli/cli_fixture.h"

namespace {

using HelpVersionTest = CliTest;

// The lines of the text that begin with the option (after indentation) and a space or its end.
int LinesOf(const std::string& text, const std::string& option) {
  int lines = 0;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    const size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos && line.compare(start, option.size(), option) == 0 &&
        (line.size() == start + option.size() || line[start + option.size()] == ' ')) {
      ++lines;
    }
  }
  return lines;
}

// The part of the text from the line that starts with the heading up to the next blank line.
std::string Section(const std::string& text, const std::string& heading) {
  const size_t start = text.find("\n" + heading);
  if (start == std::string::npos) return std::string();
  return text.substr(start + 1, text.find("\n\n", start + 1) - start);
}

struct Command {
  const char* name;
  const char* usage;  // its usage line within the whole help
  std::vector<std::string> options;
};

const Command kCommands[] = {
    {"mods", "tamberlode-cli mods [OPTIONS]", {"--client", "--server", "--all"}},
    {"options", "tamberlode-cli options [OPTIONS] N", {"--client", "N"}},
    {"world", "tamberlode-cli world [OPTIONS] SHARD", {"--client", "--server", "SHARD"}},
    {"players", "tamberlode-cli players [OPTIONS]", {"--client"}},
    {"generate",
     "tamberlode-cli generate [OPTIONS]",
     {"--client",
      "--server",
      "--fresh",
      "--token",
      "--name",
      "--description",
      "--password",
      "--max-players",
      "--pvp",
      "--no-pvp",
      "--console",
      "--no-console",
      "--mode",
      "--mod",
      "--option",
      "--world",
      "--admin",
      "--remove-admin",
      "--whitelist",
      "--remove-whitelist",
      "--block",
      "--remove-block",
      "--whitelist-slots",
      "--no-server-copy",
      "--no-server-mods-setup",
      "--no-backup",
      "--quiet"}},
    {"log", "tamberlode-cli log [OPTIONS]", {"--client", "--server", "--shard", "--file"}},
    {"backup", "tamberlode-cli backup [OPTIONS]", {"--client", "--server"}},
    {"backups", "tamberlode-cli backups [OPTIONS]", {"--encoding"}},
};

TEST_F(HelpVersionTest, HelpShowsEveryCommandWithOneLinePerOption) {
  const Text run = NewCliRun("run", std::nullopt);
  const ProcessResult result = RunCli(run, {"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("Usage: tamberlode-cli [OPTIONS] [COMMAND]\n"), std::string::npos)
      << result.out;
  EXPECT_EQ(LinesOf(result.out, "--help"), 1) << result.out;
  EXPECT_EQ(LinesOf(result.out, "--version"), 1) << result.out;
  EXPECT_NE(result.out.find("2 bad input (nothing is written)"), std::string::npos);
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.usage);
    const std::string section = Section(result.out, command.usage);
    ASSERT_NE(section, "") << result.out;
    for (const std::string& option : command.options) {
      EXPECT_EQ(LinesOf(section, option), 1) << option << "\n" << section;
    }
  }
  EXPECT_EQ(LinesOf(result.out, "--client"), 7) << "one line in each command";
  // The earlier name of --no-server-copy still works but is not offered.
  EXPECT_EQ(LinesOf(result.out, "--no-documents-copy"), 0) << result.out;
}

TEST_F(HelpVersionTest, HelpWithinACommandShowsThatCommand) {
  const Text run = NewCliRun("run", std::nullopt);
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    const ProcessResult result = RunCli(run, {command.name, "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("Usage: " + std::string(command.usage) + "\n"), std::string::npos)
        << result.out;
    for (const std::string& option : command.options) {
      EXPECT_EQ(LinesOf(result.out, option), 1) << option << "\n" << result.out;
    }
    EXPECT_EQ(LinesOf(result.out, "--help"), 1);
    if (std::string(command.name) == "options" || std::string(command.name) == "players") {
      EXPECT_EQ(LinesOf(result.out, "--server"), 0);
    }
  }
}

TEST_F(HelpVersionTest, VersionShowsTheProgramsVersion) {
  const ProcessResult result = RunCli(NewCliRun("run", std::nullopt), {"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "tamberlode-cli " TAMBERLODE_VERSION "\n");
  EXPECT_EQ(result.err, "");
}

}  // namespace

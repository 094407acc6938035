#include <gtest/gtest.h>

#include <filesystem>

#include "platform/native_paths.h"
#include "tests/cli/cli_fixture.h"

namespace {

const char* const kClient = "{client}";
const char* const kServer = "{server}";
const char* const kMissing = "{missing}";

struct BadInput {
  const char* what;
  std::vector<std::string> arguments;  // with {client}, {server} and {missing} as folders
  bool settingsFile;                   // tamberlode.ini with both folders, else none
  const char* message;                 // part of what standard error says
};

const BadInput kBadInputs[] = {
    {"unknown option", {"generate", "--bogus"}, true, "unknown option '--bogus'"},
    {"missing value", {"generate", "--token"}, true, "'--token' needs a value"},
    {"players not an item", {"generate", "--max-players", "7"}, true, "'7'"},
    {"unknown mode", {"generate", "--mode", "creative"}, true, "unknown mode 'creative'"},
    {"row not in the list", {"generate", "--mod", "1", "--mod", "4"}, true, "no mod row 4"},
    {"row zero", {"generate", "--mod", "0"}, true, "no mod row 0"},
    {"row not a number", {"generate", "--mod", "one"}, true, "'one'"},
    {"no folder given or saved", {"generate"}, false, "--client"},
    {"no server folder given or saved", {"generate", "--client", kClient}, false, "--server"},
    {"no folder for the list", {"mods"}, false, "--client"},
    {"given client not a folder", {"mods", "--client", kMissing}, false, "not a folder"},
    {"option of another command", {"mods", "--server", kServer}, true, "'--server'"},
    {"option given twice", {"generate", "--name", "a", "--name", "b"}, true, "'--name'"},
    {"line end in a text", {"generate", "--name", "a\nb"}, true, "'--name'"},
    {"line separator in a text", {"generate", "--name", Utf8(u8"a\u2028b")}, true, "'--name'"},
    {"next line in a text",
     {"generate", "--description", Utf8(u8"a\u0085b")},
     true,
     "'--description'"},
    {"value for a switch", {"generate", "--pvp=yes"}, true, "'--pvp'"},
    {"no command", {}, true, "no command"},
    {"unknown command", {"make"}, true, "unknown command 'make'"},
};

std::string Replaced(std::string argument, const std::string& from, const std::string& to) {
  const size_t at = argument.find(from);
  return at == std::string::npos ? argument : argument.replace(at, from.size(), to);
}

using BadInputTest = CliTest;

TEST_F(BadInputTest, ExitsWithStatus2AMessageAndNothingWritten) {
  for (const BadInput& input : kBadInputs) {
    SCOPED_TRACE(input.what);
    const Text run = NewCliRun("run", std::nullopt);
    if (input.settingsFile) {
      WriteTestFile(OwnSettingsFileIn(run), Settings(Client(), Folder("server")));
    }
    std::vector<std::string> arguments;
    for (const std::string& argument : input.arguments) {
      arguments.push_back(Replaced(
          Replaced(Replaced(argument, kClient, Arg(Client())), kServer, Arg(Folder("server"))),
          kMissing, Arg(Folder("missing"))));
    }
    const auto before = TreeSnapshot(temp_.Path());
    const ProcessResult result = RunCli(run, arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(input.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(TreeSnapshot(temp_.Path()), before) << "nothing written";
    EXPECT_FALSE(TestPathExists(OwnClusterIn(run)));
    std::error_code ignored;
    std::filesystem::remove_all(platform::NativePath(run), ignored);
  }
}

}  // namespace

namespace {

TEST_F(BadInputTest, MissingFolderNamesTheSettingsFileInTheUsersForm) {
  const ProcessResult result = RunCli(NewCliRun("run", std::nullopt), {"mods"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, Utf8("tamberlode-cli: no game client's root folder: give it with --client "
                             "or save it as key 1 of section [1] in " +
                             temp_.Shown("run/" + kOwnSettingsFile) + "\n"));
}

}  // namespace

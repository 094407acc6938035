// Folders saved in tamberlode.ini are checked as given ones are, and a settings file the program
// cannot read stops it; nothing is written either way.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/codepage.h"
#include "core/paths.h"
#include "platform/native_paths.h"
#include "tests/cli/cli_fixture.h"

namespace {

using SettingsFileTest = CliTest;

struct SavedFolderCase {
  const char* what;
  std::vector<std::string> arguments;
  Text client;  // saved under key 1; {file} and {missing} below
  Text server;  // saved under key 2
  const char* key;
};

TEST_F(SettingsFileTest, MissingOrFileValuedSavedFolderIsRefused) {
  WriteTestFile(Folder("a file"), "not a folder");
  const Text file = Folder("a file");
  const Text missing = Folder("missing");
  const SavedFolderCase cases[] = {
      {"missing client for the list", {"mods"}, missing, Text(), "key 1"},
      {"file as client for the list", {"mods"}, file, Text(), "key 1"},
      {"missing client", {"generate"}, missing, Folder("server"), "key 1"},
      {"missing server", {"generate"}, Client(), missing, "key 2"},
      {"file as server", {"generate"}, Client(), file, "key 2"},
  };
  for (const SavedFolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Text run = NewCliRun("run", Settings(c.client, c.server));
    const auto before = TreeSnapshot(temp_.Path());
    const ProcessResult result = RunCli(run, c.arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(std::string("saved as ") + c.key), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("does not exist or is not a folder"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("tamberlode.ini"), std::string::npos) << result.err;
    EXPECT_EQ(TreeSnapshot(temp_.Path()), before) << "no root folder made, nothing written";
    std::error_code ignored;
    std::filesystem::remove_all(platform::NativePath(run), ignored);
  }
}

TEST_F(SettingsFileTest, RelativeSavedFolderIsFoundFromTheRunFolder) {
  const Text run = NewCliRun("run", "[1]\r\n1=client\r\n");
  WriteTestFile(FolderOfPath(OwnClusterIn(run)) + "\\client\\mods\\one\\modinfo.lua",
                "name = \"Relative\"\nall_clients_require_mod = true\n");
  const ProcessResult result = RunCli(run, {"mods"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("1\tRelative\t"), std::string::npos) << result.out;
}

TEST_F(SettingsFileTest, QuotedSavedFoldersAreUsedWithoutTheirQuotes) {
  const Text run =
      NewCliRun("run", "[1]\r\n1=\"" + Client() + "\"\r\n2=\"" + Folder("server") + "\"\r\n");
  const ProcessResult result = RunCli(run, {"mods"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find(Utf8(Text("\t模组一\t"))), std::string::npos) << result.out;
}

TEST_F(SettingsFileTest, UnreadableSettingsFileIsNamedAndLeftAsItIs) {
  // UTF-16 without a byte-order mark: no encoding this program reads.
  const std::string bytes(
      "[\0"
      "1\0]\0",
      6);
  const Text run = NewCliRun("run", bytes);
  const std::vector<std::vector<std::string>> commands = {
      {"mods"},
      {"generate", "--client", Arg(Client()), "--server", Arg(Folder("server"))},
  };
  for (const std::vector<std::string>& arguments : commands) {
    SCOPED_TRACE(arguments.front());
    const auto before = TreeSnapshot(temp_.Path());
    const ProcessResult result = RunCli(run, arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("tamberlode.ini cannot be read"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("delete it"), std::string::npos) << result.err;
    EXPECT_EQ(TreeSnapshot(temp_.Path()), before);
  }
  EXPECT_EQ(ReadTestFile(OwnSettingsFileIn(run)), bytes);
}

TEST_F(SettingsFileTest, NotepadUnicodeFileIsRead) {
  const std::u16string text = Utf16FromAnsi(Settings(Client(), Folder("server")));
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  const Text run = NewCliRun("run", bytes);
  const ProcessResult result = RunCli(run, {"mods"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find(Utf8(Text("\t模组一\t"))), std::string::npos) << result.out;
}

#ifndef _WIN32
// Output that cannot be written is a failure: a full disk must not look like success.
TEST_F(SettingsFileTest, OutputToAFullDeviceExits1) {
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const Text cli = run + "\\tamberlode-cli";
  const CliRunEnvironment environment(run);
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {">/dev/full", {"mods"}},
      {">/dev/full", {"generate", "--no-server-copy"}},
      {">/dev/full", {"--help"}},
      {"2>/dev/full", {"generate", "--bogus"}},
  };
  for (const auto& [redirect, arguments] : cases) {
    SCOPED_TRACE(redirect + (" " + arguments.front()));
    std::vector<std::string> shell = {"-c", std::string("exec \"$0\" \"$@\" ") + redirect,
                                      Arg(cli)};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(RunProcess("\\bin\\sh", shell).exitCode, 1);
  }
}
#endif

}  // namespace

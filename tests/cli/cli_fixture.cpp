/*
 * Sets up client and server folders and runs the command line program in them as a real child
 * process. SetUp writes the mods, NewCliRun makes a run folder with the built program in it, and
 * RunCli starts that program with its settings and data directed into the folder. RunWindow runs
 * the window program inside the test process on the same folder, so a test can let one program
 * read what the other wrote. Each run gets its folders through CliRunEnvironment, which has to
 * live as long as the run does.
 */
#include "tests/cli/cli_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/game_mode.h"
#include "app/program.h"
#include "core/codepage.h"
#include "core/paths.h"
#include "platform/files.h"
#include "platform/native_paths.h"
#include "platform/program_folders.h"
#include "tests/support/mod_reader_for_tests.h"
#include "ui/null/null_window_system.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
const Text kCliName = "tamberlode-cli.exe";
#else
const Text kCliName = "tamberlode-cli";
#endif

// A mod with options of every kind: a heading, strings, numbers, booleans, a table, names that
// are no Lua names, a description that reads as another choice's data, and a control character.
const char8_t kSecondModInfo[] =
    u8"name = \"Second Mod\"\r\n"
    u8"all_clients_require_mod = true\r\n"
    u8"local function choice(d, v) return { description = d, data = v } end\r\n"
    u8"configuration_options = {\r\n"
    u8"  { name = \"\", label = \"Language\", options = { choice(\"\", 0) }, default = 0 },\r\n"
    u8"  { name = \"lang\", label = \"语言\", hover = \"text\",\r\n"
    u8"    options = { choice(\"English\", \"en\"), choice(\"中文\", \"zh\") }, default = \"en\" "
    u8"},\r\n"
    u8"  { name = \"range\", label = \"Range\", options = { choice(\"Short\", 10),\r\n"
    u8"    choice(\"Long\", 30), choice(\"Half\", 0.5), choice(\"Back\", -1) }, default = 10 },\r\n"
    u8"  { name = \"Draw over FoW\", label = \"Draw\\tover\",\r\n"
    u8"    options = { choice(\"Yes\", true), choice(\"No\", false) }, default = false },\r\n"
    u8"  { name = \"quote\", options = { choice(\"30\", \"a\\\"b\\\\c\"), choice(\"plain\", "
    u8"\"30\") },\r\n"
    u8"    default = \"30\" },\r\n"
    u8"  { name = \"x=y\", label = \"Eq\", options = { choice(\"one\", 1), choice(\"two\", 2) "
    u8"},\r\n"
    u8"    default = 1 },\r\n"
    u8"  { name = \"pair\", label = \"Pair\", options = { choice(\"A\", { 1, 2 }), choice(\"B\", { "
    u8"x = 1 }) },\r\n"
    u8"    default = { 1, 2 } },\r\n"
    u8"}\r\n";

// The relative names are constants written with forward slashes, while Text paths use backslashes
// on every platform and are converted by NativePath only when the system needs them.
Text SystemPath(const Text& folder, const Text& relative) {
  return folder + "\\" + ReplaceSubtext(relative, "/", "\\");
}

}  // namespace

CliRunEnvironment::CliRunEnvironment(const Text& cliFolder) {
#ifndef _WIN32
  // Without these two variables the program would read and write the settings and data of whoever
  // runs the tests.
  environment_.SetFolder("XDG_CONFIG_HOME", cliFolder + "\\config");
  environment_.SetFolder("XDG_DATA_HOME", cliFolder + "\\data");
#else
  (void)cliFolder;
#endif
}

Text OwnSettingsFileIn(const Text& cliFolder) {
  return SystemPath(cliFolder, kOwnSettingsFile);
}

Text OwnClusterIn(const Text& cliFolder) {
  return SystemPath(cliFolder, kOwnCluster);
}

// Elsewhere than on Windows a backslash path would name no folder to the child, so it gets the
// native form.
std::string Arg(const Text& path) {
#ifdef _WIN32
  return Utf8(path);
#else
  return platform::NativePath(path).string();
#endif
}

// Covers the kinds of mod the tests need: one without options, one with options of many kinds, one
// for the client only, and one in a folder with a non-ASCII name.
void CliTest::SetUp() {
  WriteTestFile(Client() + "\\mods\\workshop-1\\modinfo.lua",
                Utf8(u8"name = \"模组一\"\nall_clients_require_mod = true\n"));
  WriteTestFile(Client() + "\\mods\\workshop-1\\scripts\\main.lua", "return 1\n");
  WriteTestFile(Client() + "\\mods\\workshop-2\\modinfo.lua", Utf8(kSecondModInfo));
  // The length is given because the text begins with a zero byte; without it the string would end
  // there and the file would be empty.
  WriteTestFile(Client() + "\\mods\\workshop-2\\images\\icon.tex", std::string("\0\1\2", 3));
  WriteTestFile(
      Client() + "\\mods\\workshop-3\\modinfo.lua",
      "name = \"Client only\"\nall_clients_require_mod = false\nclient_only_mod = true\n");
  WriteTestFile(Client() + "\\mods\\模组四\\modinfo.lua",
                Utf8(u8"name = \"第四\"\nall_clients_require_mod = true\n"));
  MakeTestFolders(Folder("server\\mods"));
  // The child processes inherit this documents folder.
  serverCopy_.emplace(Folder("home"));
}

void CliTest::TearDown() {
  // Done here because TearDown runs before the members are destroyed, so the documents folder is
  // given up while the temporary folder still exists.
  serverCopy_.reset();
}

// An empty path leaves its key out altogether, which gives settings with only one folder saved.
std::string CliTest::Settings(const Text& client, const Text& server) {
  std::string text = "[1]\r\n";
  if (!client.empty()) text += "1=" + client + "\r\n";
  if (!server.empty()) text += "2=" + server + "\r\n";
  return text + "ClusterKey=abcdefghijklmn\r\n";
}

// With nullopt no settings file is written at all, unlike an empty text, which would leave an
// empty file. The folder must not hold the program yet, as neither the link nor the copy replaces
// a file.
Text CliTest::NewCliRun(const Text& name, const std::optional<std::string>& settings) const {
  const Text run = Folder(name);
  MakeTestFolders(run);
  const Text beside = FolderOfPath(platform::ExecutablePath()) + "\\" + kCliName;
  // A link where the file system allows it: the test build's program is tens of megabytes, and
  // the tests make a run folder for each case.
  std::error_code error;
  fs::create_hard_link(platform::NativePath(beside), platform::NativePath(run + "\\" + kCliName),
                       error);
  // Linking fails across volumes, among other cases. The error is cleared so that afterwards it
  // tells only whether the copy worked.
  if (error) {
    error.clear();
    fs::copy_file(platform::NativePath(beside), platform::NativePath(run + "\\" + kCliName), error);
  }
  // An EXPECT, since ASSERT can't be used in a function that returns a value.
  EXPECT_FALSE(error) << "tamberlode-cli is built beside the tests: " << beside;
  if (settings) WriteTestFile(OwnSettingsFileIn(run), *settings);
  return run;
}

ProcessResult CliTest::RunCli(const Text& cliFolder, const std::vector<std::string>& arguments) {
  // Needs a name: a temporary would be gone before the child process starts.
  const CliRunEnvironment environment(cliFolder);
  return RunCliAsIs(cliFolder, arguments);
}

// For tests that set up the environment themselves.
ProcessResult CliTest::RunCliAsIs(const Text& cliFolder,
                                  const std::vector<std::string>& arguments) {
  return RunProcess(cliFolder + "\\" + kCliName, arguments);
}

void CliTest::RunWindow(const Text& cliFolder, const std::function<void()>& user) {
  const CliRunEnvironment environment(cliFolder);
  // Clears what earlier runs recorded, so WindowMessages returns this run's dialogs only.
  null_ui::Reset();
  ProgramState state;
  null_ui::SetUserSession(user);
  ASSERT_EQ(RunProgramIn(platform::ProgramFoldersBeside(cliFolder), TestReader(), state), 0);
}

// Line ends become plain \n and each dialog ends with one, so the text can be compared with what
// the command line program prints.
std::string CliTest::WindowMessages() {
  std::string lines;
  for (const null_ui::ShownDialog& dialog : null_ui::ShownDialogs()) {
    lines += Utf8(ReplaceSubtext(dialog.text, "\r\n", "\n")) + "\n";
  }
  return lines;
}

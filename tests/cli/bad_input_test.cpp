/*
 * Runs the command line program with one wrong set of arguments after another and checks that each
 * is refused with status 2, a message on standard error, nothing on standard output and no change
 * on disk. The cases are rows of a table that name folders by placeholders. The loop gives each
 * row a new run folder, puts the real paths in, and compares the folder tree before and after the
 * run. A last test checks one message in full, with the path of the settings file in it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/native_paths.h"
#include "tests/cli/cli_fixture.h"

namespace {

// Placeholders, because the table is built before any test has made its temporary folders; the
// test swaps them for real paths just before each run.
const char* const kClient = "{client}";
const char* const kServer = "{server}";
const char* const kMissing = "{missing}";

// One refused command line. A row should be wrong in one respect only, or another complaint may
// come first and hide the one it is meant to show.
struct BadInput {
  // Goes into the trace of a failure, which is the only way to tell which row of the loop failed.
  const char* what;
  std::vector<std::string> arguments;  // with {client}, {server} and {missing} as folders
  bool settingsFile;                   // tamberlode.ini with both folders, else none
  // Found anywhere in the output, so a row needs only the words that prove the right check fired,
  // such as the option's name or the refused value.
  std::string message;                 // part of what standard error says
};

// Row numbers refer to the mods that CliTest::SetUp writes. Of its four the client-only one gets
// no row, so rows 1 to 3 exist and 4 is the first number out of range. Row 1 has no options and
// row 2 is Second Mod. There "quote=30" is ambiguous, as 30 is the description of one choice and
// the data of the other. " ku_1" clashes with "KU_1" because IDs are compared without outer spaces
// or letter case. 13 places are too many for the 12 players that apply when none are given.
const BadInput kBadInputs[] = {
    {"unknown option", {"generate", "--bogus"}, true, "unknown option '--bogus'"},
    {"missing value", {"generate", "--token"}, true, "'--token' needs a value"},
    {"players not an item", {"generate", "--max-players", "7"}, true, "'7'"},
    {"unknown mode", {"generate", "--mode", "creative"}, true, "--mode: 'creative'"},
    {"row not in the list", {"generate", "--mod", "1", "--mod", "4"}, true, "no mod row 4"},
    {"row zero", {"generate", "--mod", "0"}, true, "--mod: '0'"},
    {"row not a number", {"generate", "--mod", "one"}, true, "--mod: 'one'"},
    {"two rows to one --mod", {"generate", "--mod", "1", "2"}, true, "unexpected argument '2'"},
    {"no folder given or saved", {"generate"}, false, "--client"},
    {"no server folder given or saved", {"generate", "--client", kClient}, false, "--server"},
    {"no folder for the list", {"mods"}, false, "--client"},
    {"given client not a folder", {"mods", "--client", kMissing}, false, "not a folder"},
    {"option of another command", {"options", "2", "--server", kServer}, true, "'--server'"},
    {"mods' option of another command", {"mods", "--quiet"}, true, "'--quiet'"},
    {"option given twice", {"generate", "--name", "a", "--name", "b"}, true, "'--name'"},
    {"line end in a text", {"generate", "--name", "a\nb"}, true, "--name: "},
    {"line separator in a text", {"generate", "--token", Utf8(u8"a\u2028b")}, true, "--token: "},
    {"next line in a text",
     {"generate", "--description", Utf8(u8"a\u0085b")},
     true,
     "--description: "},
    {"control character in a text", {"generate", "--password", "a\x7F"}, true, "--password: "},
    {"empty folder", {"generate", "--server="}, true, "--server: "},
    {"switch and its opposite", {"generate", "--pvp", "--no-pvp"}, true, "'--no-pvp'"},
    {"value for a switch", {"generate", "--pvp=yes"}, true, "'--pvp'"},
    {"options without a row", {"options"}, true, "N is required"},
    {"options of a row not in the list", {"options", "4"}, true, "no mod row 4"},
    {"options of a row that is no number", {"options", "2x"}, true, "N: '2x'"},
    {"generate's option given to options", {"options", "2", "--mod", "2"}, true, "'--mod'"},
    {"option not N:NAME=VALUE", {"generate", "--option", "lang=zh"}, true, "--option: "},
    {"option without a value", {"generate", "--option", "2:lang"}, true, "--option: "},
    {"option of a row not in the list",
     {"generate", "--option", "4:lang=zh"},
     true,
     "--option '4:lang=zh': there is no mod row 4"},
    {"option of a mod without any",
     {"generate", "--mod", "1", "--option", "1:lang=zh"},
     true,
     "has no options"},
    {"unknown option name",
     {"generate", "--mod", "2", "--option", "2:language=zh"},
     true,
     "--option '2:language=zh': mod row 2 (Second Mod) has no option 'language'; its options are "
     "'', 'lang', 'range', 'Draw over FoW', 'quote', 'x=y', 'pair'"},
    {"unknown option value",
     {"generate", "--mod", "2", "--option", "2:lang=fr"},
     true,
     Utf8(u8"'fr' is no value of option 'lang' of mod row 2 (Second Mod); its values "
          u8"(data=description) are \"en\"=English, \"zh\"=中文")},
    // One choice's description and another's text.
    {"a bare word that could be two values",
     {"generate", "--mod", "2", "--option", "2:quote=30"},
     true,
     "'30' could be more than one value of option 'quote' of mod row 2 (Second Mod); its values "
     "(data=description) are \"a\\\"b\\\\c\"=30, \"30\"=plain"},
    {"a value in another letter case",
     {"generate", "--mod", "2", "--option", "2:lang=english"},
     true,
     "'english'"},
    {"a number written otherwise",
     {"generate", "--mod", "2", "--option", "2:range=30.0"},
     true,
     "'30.0'"},
    {"option of an unticked mod",
     {"generate", "--mod", "1", "--option", "2:lang=\"zh\""},
     true,
     "mod row 2 (Second Mod) is not ticked, so its options would not be written; tick it with "
     "--mod 2"},
    {"option of a mod the remembered cluster does not tick",
     {"generate", "--option", "2:lang=English"},
     true,
     "is not ticked"},
    {"a name for an admin",
     {"generate", "--admin", Utf8(u8"张三")},
     true,
     "is not a Klei user ID: KU_ followed by letters and digits"},
    {"an ID with a dash to remove",
     {"generate", "--remove-block", "KU_ab-1"},
     true,
     "--remove-block: 'KU_ab-1' is not a Klei user ID"},
    {"an ID added and removed",
     {"generate", "--client", kClient, "--whitelist", "KU_1", "--remove-whitelist", " ku_1"},
     true,
     "'KU_1' is both added to and removed from the whitelist list"},
    {"more places than players",
     {"generate", "--client", kClient, "--max-players", "6", "--whitelist-slots", "7"},
     true,
     "'--whitelist-slots' is 7; the places kept for the whitelist must be from 0 to the player "
     "count, 6"},
    {"more places than the remembered players",
     {"generate", "--client", kClient, "--whitelist-slots", "13"},
     true,
     "player count, 12"},
    {"negative places", {"generate", "--whitelist-slots=-1"}, true, "--whitelist-slots: '-1'"},
    {"no command", {}, true, "no command"},
    {"unknown command", {"make"}, true, "unknown command 'make'"},
};

// Swaps the first occurrence only, which is enough as an argument holds a placeholder at most
// once. An argument without it comes back unchanged.
std::string Replaced(std::string argument, const std::string& from, const std::string& to) {
  const size_t at = argument.find(from);
  return at == std::string::npos ? argument : argument.replace(at, from.size(), to);
}

using BadInputTest = CliTest;

TEST_F(BadInputTest, ExitsWithStatus2AMessageAndNothingWritten) {
  // The checks in the loop are EXPECTs, so one failing row does not keep the later rows from
  // running.
  for (const BadInput& input : kBadInputs) {
    SCOPED_TRACE(input.what);
    const Text run = NewCliRun("run", std::nullopt);
    if (input.settingsFile) {
      WriteTestFile(OwnSettingsFileIn(run), Settings(Client(), Folder("server")));
    }
    std::vector<std::string> arguments;
    for (const std::string& argument : input.arguments) {
      // Arg gives the path in the form a user of this platform would type. The folder "missing" is
      // never created, which is what the row with {missing} relies on.
      arguments.push_back(Replaced(
          Replaced(Replaced(argument, kClient, Arg(Client())), kServer, Arg(Folder("server"))),
          kMissing, Arg(Folder("missing"))));
    }
    // Taken after the run folder and its settings file are in place, so any difference later comes
    // from the program. It spans the whole temporary folder, so a stray write beside the run
    // folder shows up too.
    const auto before = TreeSnapshot(temp_.Path());
    const ProcessResult result = RunCli(run, arguments);
    // Status 2 means the arguments were refused; a command that was understood but failed, like a
    // backup with nothing to save, ends with 1.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(input.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(TreeSnapshot(temp_.Path()), before) << "nothing written";
    EXPECT_FALSE(TestPathExists(OwnClusterIn(run)));
    std::error_code ignored;
    // Each row uses the same folder name. Without the removal a settings file left by one row
    // would supply folders to a later row that expects none, and NewCliRun could neither link nor
    // copy the program over the old one. The error code keeps a failed removal from throwing.
    std::filesystem::remove_all(platform::NativePath(run), ignored);
  }
}

}  // namespace

namespace {

// Compares the whole of standard error, unlike the table, because the path has to appear in the
// form shown to users and the sentence around it tells them where to save the folder.
TEST_F(BadInputTest, MissingFolderNamesTheSettingsFileInTheUsersForm) {
  const ProcessResult result = RunCli(NewCliRun("run", std::nullopt), {"mods"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, Utf8("tamberlode-cli: no game client's root folder: give it with --client "
                             "or save it as key 1 of section [1] in " +
                             temp_.Shown("run/" + kOwnSettingsFile) + "\n"));
}

}  // namespace

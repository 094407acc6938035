// The command line, declared once over CLI11: each command and option is declared here with its
// help line and what its value sets; CLI11 matches the arguments, checks each value with the
// validators below and draws the help (usage.cpp gives its layout).
#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>
#include <string>

#include "cli/usage.h"
#include "cluster/cluster_texts.h"
#include "cluster/form_values.h"
#include "cluster/player_lists.h"

namespace {

Text Quoted(const Text& text) {
  return "'" + text + "'";
}

// "a, b or c"
Text Listed(const std::vector<Text>& items, const Text& last) {
  Text text;
  for (size_t i = 0; i < items.size(); ++i) {
    // The first item gets no joiner, the last gets the word and those between get a comma: three
    // items with "or" give "a, b or c". The test for i == 0 comes first, so a single item stands
    // alone, and an empty list gives an empty text.
    text += (i == 0 ? "" : i + 1 == items.size() ? " " + last + " " : ", ") + items[i];
  }
  return text;
}

// The mode radios record 1 生存模式, 2 荒野模式, 3 无尽模式; their words name them here.
const std::vector<Text>& ModeWords() {
  // The order carries meaning: --mode stores a word's position plus one as the game mode, so the
  // words must stay in the order 1, 2, 3.
  static const std::vector<Text> words = {GameModeWord(1), GameModeWord(2), GameModeWord(3)};
  return words;
}

// The --encoding callback only asks whether the word is "gbk". A further encoding added here would
// be accepted but written as UTF-8 until that callback knows it.
const std::vector<Text>& OutputEncodings() {
  static const std::vector<Text> encodings = {"utf-8", "gbk"};
  return encodings;
}

// A row number as the mods command prints it: decimal digits from 1, small enough for a row.
std::optional<int> RowNumber(const Text& text) {
  // Nine digits are at most 999999999, which fits an int, so the sum below cannot overflow.
  // Refusing a leading 0 also refuses 0 itself and leaves each row one spelling: "7" passes, "07"
  // does not.
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// --option's value, N:NAME=VALUE.
std::optional<OptionSetting> OptionSettingOf(const Text& text) {
  // Only the first colon splits, so the value may hold more of them: "2:title=a:b" gives row 2 and
  // "title=a:b".
  const size_t colon = text.find(':');
  if (colon == Text::npos) return std::nullopt;
  const std::optional<int> row = RowNumber(text.substr(0, colon));
  // Only the presence of "=" after the colon is checked. Name and value stay joined, because
  // splitting and matching them needs the mod's own options, which are not known while the command
  // line is parsed.
  if (!row || text.find('=', colon) == Text::npos) return std::nullopt;
  return OptionSetting{*row, text.substr(colon + 1)};
}

// A check CLI11 runs on each value of an option: the message when the value is bad (CLI11 puts
// the option's name before it), empty when it is good.
CLI::Validator Check(std::function<Text(const Text&)> message) {
  // The lambda keeps its own copy of message, since the validator is used long after this call.
  // CLI11 hands the value over as changeable, but message takes it as const, so a check never
  // alters what the callback gets.
  return CLI::Validator([message](std::string& value) { return message(value); }, "");
}

// An empty folder has to fail here: the commands take an empty folder field as "not given", so
// "--server=" would otherwise fall back to the saved folder without a word. Whether the folder
// exists is not checked at this point.
const CLI::Validator& Folder() {
  static const CLI::Validator check =
      Check([](const Text& value) { return value.empty() ? Text("the folder is empty") : Text(); });
  return check;
}

const CLI::Validator& OneLine() {
  static const CLI::Validator check = Check([](const Text& value) {
    // The same check as the generation's own, so the command line exits 2 before anything runs.
    return HoldsLineBreakOrControl(value) ? Text(
                                                "the value holds a line end or another control "
                                                "character; it must be one line of text")
                                          : Text();
  });
  return check;
}

// The items are copied into the check, so a temporary list such as PlayerCountItems() may be
// passed. Words are compared exactly, so "GBK" is not taken for "gbk".
CLI::Validator OneOf(const std::vector<Text>& items) {
  return Check([items](const Text& value) {
    return std::find(items.begin(), items.end(), value) != items.end()
               ? Text()
               : Quoted(value) + " is not one of " + Listed(items, "or");
  });
}

// The check and the later callbacks use the same RowNumber, so a value that passed here converts
// there as well, and the fallback of 0 in value_or is not reached.
const CLI::Validator& Row() {
  static const CLI::Validator check = Check([](const Text& value) {
    return RowNumber(value) ? Text()
                            : Quoted(value) + " is not a row number as the mods command prints it";
  });
  return check;
}

// Checks only the form N:NAME=VALUE. Whether the row, the option and the value exist is found out
// later, when the mods have been scanned.
const CLI::Validator& Setting() {
  static const CLI::Validator check = Check([](const Text& value) {
    return OptionSettingOf(value) ? Text()
                                  : Quoted(value) +
                                        " is not N:NAME=VALUE (the mod's row as the mods command "
                                        "prints it, the option's name, its value)";
  });
  return check;
}

const CLI::Validator& KleiId() {
  static const CLI::Validator check = Check([](const Text& value) {
    return KleiIdOf(value) ? Text()
                           : Quoted(value) +
                                 " is not a Klei user ID: KU_ followed by letters and digits "
                                 "(KU_Ab12Cd34). A player finds theirs in the game's main menu "
                                 "under 玩家 (the profile), on accounts.klei.com, or beside their "
                                 "name in the server's server_log.txt";
  });
  return check;
}

// A count of places: decimal digits, no more than a server has players.
const CLI::Validator& Places() {
  static const CLI::Validator check = Check([](const Text& value) {
    // Three digits keep the number at 999 or less. The player count is not compared here, because
    // it may come from another option or from the form.
    const bool digits =
        !value.empty() && value.size() <= 3 && value.find_first_not_of("0123456789") == Text::npos;
    return digits ? Text()
                  : Quoted(value) + " is not a number of places from 0 to the player count";
  });
  return check;
}

// An option that takes one value; the callback gets it once it passed its check.
CLI::Option* Valued(CLI::App& command, const Text& name, const Text& valueName,
                    const Text& description, const CLI::Validator& check,
                    std::function<void(const Text&)> set) {
  // CLI11 lets such an option appear once; a second one raises an error that Explained turns into
  // "is given twice". The checks run before set is called, so the callbacks can convert the value
  // without testing it again.
  return command.add_option_function<std::string>(name, std::move(set), description)
      ->type_name(valueName)
      ->check(check);
}

// A repeatable option, one value each time.
CLI::Option* Repeated(CLI::App& command, const Text& name, const Text& valueName,
                      const Text& description, const CLI::Validator& check,
                      std::function<void(const std::vector<std::string>&)> set) {
  // A vector option in CLI11 takes all the values that follow it unless extra arguments are turned
  // off. With them off, "--mod 1 2" ticks row 1 and leaves 2 over, to be told as an unexpected
  // argument, and several rows need --mod each time.
  return command.add_option_function<std::vector<std::string>>(name, std::move(set), description)
      ->type_name(valueName)
      ->check(check)
      ->allow_extra_args(false);
}

CLI::Option* Flag(CLI::App& command, const Text& name, const Text& description,
                  std::function<void()> set) {
  // Without disable_flag_override CLI11 would accept "--pvp=false" as a value for the flag. Now it
  // is an error, and Explained says that the option takes no value.
  return command.add_flag_callback(name, std::move(set), description)->disable_flag_override();
}

// A switch set on or off, or left to the form.
void Switch(CLI::App& command, const Text& on, const Text& off, const Text& onDescription,
            const Text& offDescription, std::optional<bool>& value) {
  // The callbacks write to value when the arguments are parsed, so it must outlive this call. With
  // neither switch given it stays empty, which is how "left to the form" differs from "off".
  CLI::Option* yes = Flag(command, on, onDescription, [&value] { value = true; });
  CLI::Option* no = Flag(command, off, offDescription, [&value] { value = false; });
  // In CLI11 an exclusion set on one option holds for the other too, so one call covers both
  // orders on the command line.
  yes->excludes(no);
}

// The shards as the command line names them.
const std::vector<Text>& ShardWords() {
  static const std::vector<Text> words = {"master", "caves"};
  return words;
}

// Any word other than "caves" becomes the master, so the word must have been checked against
// ShardWords first.
WorldShard ShardNamed(const Text& word) {
  return word == "caves" ? WorldShard::Caves : WorldShard::Master;
}

// --world's value, SHARD:NAME=VALUE.
std::optional<WorldSetting> WorldSettingOf(const Text& text) {
  const size_t colon = text.find(':');
  if (colon == Text::npos) return std::nullopt;
  const Text shard = text.substr(0, colon);
  // An unknown shard has to be refused before ShardNamed is called, which would turn a misspelt
  // "cave" into the master and set the option in the wrong world.
  if (std::find(ShardWords().begin(), ShardWords().end(), shard) == ShardWords().end() ||
      text.find('=', colon) == Text::npos) {
    return std::nullopt;
  }
  // "caves:NAME=VALUE" gives the caves and "NAME=VALUE"; as with --option, the rest stays joined
  // until the world's options are known.
  return WorldSetting{ShardNamed(shard), text.substr(colon + 1)};
}

const CLI::Validator& WorldValue() {
  static const CLI::Validator check = Check([](const Text& value) {
    return WorldSettingOf(value) ? Text()
                                 : Quoted(value) +
                                       " is not SHARD:NAME=VALUE (master or caves, the option's "
                                       "name as the world command prints it, its value)";
  });
  return check;
}

// The pointers belong to the CLI::App that Declare fills, so they are good only while that app
// lives. ParseCommandLine uses them to find out which command was given.
struct Commands {
  CLI::App* mods = nullptr;
  CLI::App* options = nullptr;
  CLI::App* world = nullptr;
  CLI::App* players = nullptr;
  CLI::App* generate = nullptr;
  CLI::App* log = nullptr;
  CLI::App* backup = nullptr;
  CLI::App* backups = nullptr;
};

// Every command and option of the program, and where each value goes.
Commands Declare(CLI::App& app, CliOptions& options) {
  // These settings come before the first add_subcommand because CLI11 copies the parent's
  // formatter, footer, help flag and rule for extra arguments into a subcommand when it is
  // created. Set afterwards, they would hold for the program alone.
  app.formatter(HelpFormatter());
  app.footer(HelpFooter());
  app.allow_windows_style_options(false);         // "/" starts no option on either build
  app.set_help_flag("--help", "show this text");  // each command has it too
  app.set_version_flag("--version", VersionText(), "show the program's version");
  app.allow_extras();  // left-over arguments are told in the program's words
  // No command at all is allowed here, so that ParseCommandLine can tell a missing command from a
  // misspelt one in its own words.
  app.require_subcommand(0, 1);

  Commands commands;
  commands.mods = app.add_subcommand(
      "mods",
      "list the mods the window lists: number, name, path, kind (all-clients or\n"
      "server-only) and the server's copy (absent, same, or different with the\n"
      "server's and the client's versions), tab-separated");
  commands.options = app.add_subcommand(
      "options",
      "list the options of the mod of row N, one a line: name, label, current value,\n"
      "default, then each choice as data=description; tab-separated, values as Lua\n"
      "writes them, current values as the window's options open");
  commands.world = app.add_subcommand(
      "world",
      "list the world's options of a shard (master or caves) as the game's scripts\n"
      "define them, one a line: name, label, kind (worldgen or settings), group,\n"
      "current value, default, then each choice as data=label; tab-separated");
  commands.players = app.add_subcommand(
      "players",
      "list who may play in the cluster the server has: admin, whitelist or blocklist,\n"
      "then the Klei user ID (a line of the file that is none: the line as it is and\n"
      "not-an-id), tab-separated");
  commands.generate = app.add_subcommand(
      "generate", "copy the ticked mods to the server and write the cluster MyDediServer");
  commands.log = app.add_subcommand(
      "log",
      "read the server's last run in each shard's server_log.txt: a line with the\n"
      "shard, the verdict (started, starting, stopped, failed or no-log) and what it\n"
      "means, then one line per finding: kind, shard, line, mod key, mod name, text;\n"
      "tab-separated; status 1 when a run failed");
  commands.backup = app.add_subcommand(
      "backup",
      "zip the server's copy of the cluster with both shards' worlds into the\n"
      "program's backups folder, keeping the newest (key Backups of tamberlode.ini,\n"
      "default 10); refused while the server runs it");
  commands.backups = app.add_subcommand(
      "backups",
      "list the backups, newest first: name, time, size in bytes, then the master's\n"
      "and the caves' day/season from their newest snapshot (- when none can be\n"
      "read), tab-separated; damaged or foreign in place of both for a zip that is\n"
      "no backup");
  // Shared options are declared on each command, so they stand after the command's name and appear
  // in its own help. They all write to the same fields, which works because at most one command is
  // parsed.
  for (CLI::App* command : {commands.mods, commands.options, commands.world, commands.players,
                            commands.generate, commands.log, commands.backup, commands.backups}) {
    command->group("Commands");
    // The list needs no game folder: the backups lie in the program's own.
    if (command != commands.backups) {
      Valued(*command, "--client", "DIR",
             "the game client's root folder (default: key 1 of tamberlode.ini)", Folder(),
             [&options](const Text& folder) { options.client = folder; });
    }
    Valued(*command, "--encoding", "ENCODING",
           "utf-8 (default) or gbk: how output to a file or a pipe is written;\n"
           "gbk for cmd scripts (for /f, findstr) in code page 936",
           OneOf(OutputEncodings()),
           [&options](const Text& encoding) { options.gbkOutput = encoding == "gbk"; });
  }

  Flag(*commands.mods, "--all",
       "list the mods only the server runs too, after those every player needs",
       [&options] { options.allMods = true; });

  // A name without dashes makes this a positional argument in CLI11: "options 3" sets the row to
  // 3, and required() makes a missing row an error.
  Valued(*commands.options, "N", "", "the mod's row as the mods command numbers it", Row(),
         [&options](const Text& row) { options.optionsRow = RowNumber(row).value_or(0); })
      ->required();

  Valued(*commands.world, "SHARD", "", "master (the forest) or caves", OneOf(ShardWords()),
         [&options](const Text& shard) { options.worldShard = ShardNamed(shard); })
      ->required();

  Valued(*commands.log, "--shard", "SHARD", "master or caves (default: both)", OneOf(ShardWords()),
         [&options](const Text& shard) { options.logShard = ShardNamed(shard); });
  // An empty Validator accepts any text. A file that does not exist is told by the log command
  // itself.
  Valued(*commands.log, "--file", "PATH", "read this log file (a log someone sent) instead",
         CLI::Validator(), [&options](const Text& path) { options.logFile = path; });

  CLI::App& generate = *commands.generate;
  // The commands missing from this list do not know --server; given to one of them it is left
  // over, and ExtrasError names a command that has it.
  for (CLI::App* command :
       {commands.mods, commands.world, commands.generate, commands.log, commands.backup}) {
    Valued(*command, "--server", "DIR",
           "the dedicated server's root folder (default: key 2 of\ntamberlode.ini)", Folder(),
           [&options](const Text& folder) { options.server = folder; });
  }
  Flag(generate, "--fresh", "start from the empty form, not from the cluster the server has",
       [&options] { options.fresh = true; });
  const struct {
    const char* name;
    const char* description;
    std::optional<Text>* field;
  } texts[] = {{"--token", "the cluster token", &options.token},
               {"--name", "the server's name", &options.name},
               {"--description", "the server's description", &options.description},
               {"--password", "the server's password", &options.password}};
  // The table is gone when the callbacks run during parsing, so each lambda keeps a copy of the
  // field pointer and not a reference to its entry. The fields themselves lie in options, which
  // lives on.
  for (const auto& text : texts) {
    Valued(generate, text.name, "TEXT", text.description, OneLine(),
           [field = text.field](const Text& value) { *field = value; });
  }
  // The same list feeds the help and the check, so what the help offers and what is accepted
  // cannot drift apart.
  Valued(generate, "--max-players", "N", Listed(PlayerCountItems(), "or"),
         OneOf(PlayerCountItems()),
         [&options](const Text& count) { options.maxPlayers = TextToInt(count); });
  Switch(generate, "--pvp", "--no-pvp", "player versus player", "no player versus player",
         options.pvp);
  Switch(generate, "--console", "--no-console", "allow console commands", "no console commands",
         options.console);
  Valued(generate, "--mode", "MODE", Listed(ModeWords(), "or"), OneOf(ModeWords()),
         [&options](const Text& word) {
           // The check has already found the word in this list, so found is not the end. The first
           // word gives 0 + 1 = 1 and the third 2 + 1 = 3, the numbers ModeWords was built from.
           const auto found = std::find(ModeWords().begin(), ModeWords().end(), word);
           options.gameMode = static_cast<std::int32_t>(found - ModeWords().begin()) + 1;
         });
  Repeated(generate, "--mod", "N",
           "tick the mod of that row of the mods command; repeatable;\n"
           "given, the ticks are these alone",
           Row(), [&options](const std::vector<std::string>& rows) {
             // Creating the list, even before a row is added, marks the ticks as given; without
             // --mod it stays empty and the ticks are left to the form. CLI11 passes all values in
             // one call, so "--mod 1 --mod 3" arrives as two rows together and emplace drops
             // nothing.
             options.mods.emplace();
             for (const std::string& row : rows)
               options.mods->push_back(RowNumber(row).value_or(0));
           });
  Repeated(generate, "--option", "N:NAME=VALUE",
           "set option NAME of the mod of row N (a ticked one) to VALUE:\n"
           "a choice's data as the options command prints it (a text also\n"
           "bare, without its quotes), or its description; repeatable",
           Setting(), [&options](const std::vector<std::string>& settings) {
             // The order of the command line is kept, so when one option is set twice the later
             // value wins in SetModOptions.
             for (const std::string& setting : settings) {
               if (auto parsed = OptionSettingOf(setting))
                 options.optionSettings.push_back(*parsed);
             }
           });
  Repeated(generate, "--world", "SHARD:NAME=VALUE",
           "set the world's option NAME of shard master or caves to VALUE:\n"
           "a choice's data as the world command prints it (a text also\n"
           "bare, without its quotes), or its label; repeatable",
           WorldValue(), [&options](const std::vector<std::string>& settings) {
             for (const std::string& setting : settings) {
               if (auto parsed = WorldSettingOf(setting)) options.worldSettings.push_back(*parsed);
             }
           });
  // Each list's additions and removals, one option of each kind per list.
  const struct {
    const char* add;
    const char* remove;
    const char* what;
    PlayerList list;
  } lists[] = {{"--admin", "--remove-admin", "the admins", PlayerList::Admin},
               {"--whitelist", "--remove-whitelist", "the whitelist", PlayerList::Whitelist},
               {"--block", "--remove-block", "the blocklist", PlayerList::Block}};
  for (const auto& each : lists) {
    // The list's enumerator is its index in addedPlayers and removedPlayers, so its value must
    // stay within those arrays.
    const size_t index = static_cast<size_t>(each.list);
    for (const bool add : {true, false}) {
      // ids names a vector inside options, not a local copy, so the callback can still add to it
      // after this loop has ended.
      std::vector<Text>& ids = add ? options.addedPlayers[index] : options.removedPlayers[index];
      Repeated(generate, add ? each.add : each.remove, "ID",
               Text(add ? "add the Klei user ID (KU_...) to " : "remove the ID from ") + each.what +
                   " (" + PlayerListFile(each.list) + "); repeatable",
               KleiId(), [&ids](const std::vector<std::string>& values) {
                 // What is stored is the ID as KleiIdOf gives it back, not the text as typed. The
                 // check has accepted the value already, so the empty fallback adds no entry in
                 // practice.
                 for (const std::string& value : values)
                   ids.push_back(KleiIdOf(value).value_or(""));
               });
    }
  }
  Valued(generate, "--whitelist-slots", "N",
         "the places kept for the whitelist, 0 to the player count\n(the player count: the "
         "whitelist alone may join)",
         Places(), [&options](const Text& places) { options.whitelistSlots = TextToInt(places); });
  Flag(generate, "--no-server-copy",
       "leave the cluster beside the program only: no copy where the server reads it",
       [&options] { options.serverCopy = false; });
  Flag(generate, "--no-server-mods-setup",
       "leave the server's mods\\dedicated_server_mods_setup.lua as it is: the Steam edition's\n"
       "server then does not download or update the ticked Workshop mods itself",
       [&options] { options.serverModsSetup = false; });
  // Its earlier name, kept out of the help, so scripts that use it keep working.
  Flag(generate, "--no-documents-copy", Text(), [&options] {
    options.serverCopy = false;
  })->group(Text());
  Flag(generate, "--no-backup",
       "no backup of the world before the cluster the server has is changed\n(for scripts "
       "that keep their own)",
       [&options] { options.backup = false; });
  Flag(generate, "--quiet", "no progress line on standard error while the mods are copied",
       [&options] { options.quiet = true; });
  return commands;
}

// The arguments as CLI11 takes them: last first, and "--name=" as the option and an empty value,
// which CLI11 would otherwise take from the next argument.
std::vector<std::string> ForParsing(const std::vector<Text>& arguments) {
  std::vector<std::string> split;
  for (const Text& argument : arguments) {
    // True when the first "=" is also the last character: "--name=" splits into "--name" and an
    // empty text, while "--option=2:a=" has an earlier "=" and stays whole. Without any "=", npos
    // + 1 is 0, which equals the size only of an empty argument, and the test for "--" has already
    // turned that away.
    if (TextLeft(argument, 2) == "--" && argument.find('=') + 1 == argument.size()) {
      split.push_back(argument.substr(0, argument.size() - 1));
      split.push_back(std::string());
    } else {
      split.push_back(argument);
    }
  }
  // CLI11 takes arguments from the back of the vector it is given, so the first one must stand
  // last.
  return {split.rbegin(), split.rend()};
}

// The option a CLI11 message begins with: "--token: 1 required TEXT missing", "pvp was given a
// disallowed flag override".
Text OptionOf(const Text& message) {
  // Cuts at the first colon or space, whichever comes first: "--token: 1 required TEXT missing"
  // gives "--token", and "pvp was given a disallowed flag override" gives "pvp", which gets its
  // dashes back below.
  const Text name = message.substr(0, message.find_first_of(": "));
  return TextLeft(name, 2) == "--" ? name : "--" + name;
}

// CLI11's words for a value missing, given twice or given to a switch, and for two switches that
// exclude each other, said as the program says the rest; other errors, its validators' messages
// above among them, pass as they are, naming the option.
Text Explained(const CLI::ParseError& error) {
  const Text message = error.what();
  const Text kind = error.get_name();
  // The tests here read CLI11's own English wording. Should that wording differ, nothing breaks:
  // the message passes on unchanged.
  if (kind == "ExcludesError") {
    const size_t excludes = message.find(" excludes ");
    if (excludes != Text::npos) {
      return "options " + Quoted(message.substr(0, excludes)) + " and " +
             Quoted(message.substr(excludes + 10)) + " cannot be given together";
    }
  }
  if (kind != "ArgumentMismatch") return message;
  const Text option = Quoted(OptionOf(message));
  if (message.find("flag override") != Text::npos) return "option " + option + " takes no value";
  if (message.find("At Most") != Text::npos) return "option " + option + " is given twice";
  if (message.find("missing") != Text::npos) return "option " + option + " needs a value";
  return message;
}

// What the left-over arguments of a command (or of none) mean to the user.
Text ExtrasError(const CLI::App& app, const CLI::App& where,
                 const std::vector<std::string>& extras) {
  // An unknown option often leaves its value behind as well, as in "--colour red". Looking for a
  // leading "--" first names the option, which is the real mistake, and not the stray word.
  const auto option = std::find_if(extras.begin(), extras.end(), [](const std::string& extra) {
    return TextLeft(extra, 2) == "--";
  });
  if (option == extras.end()) return "unexpected argument " + Quoted(extras.front());
  // Drops a value joined with "=", so "--colour=red" is looked up and told as "--colour"; without
  // "=" the whole text is the name.
  const Text name = option->substr(0, option->find('='));
  // The empty filter asks CLI11 for all declared commands; without an argument the call would give
  // only those that were parsed. The first one that knows the option is named, in the order of
  // declaration.
  for (const CLI::App* command : app.get_subcommands({})) {
    if (command != &where && command->get_option_no_throw(name) != nullptr) {
      return "option " + Quoted(name) + " belongs to the " + command->get_name() + " command";
    }
  }
  return "unknown option " + Quoted(name);
}

}  // namespace

// On return, error tells first whether the rest may be used: the callbacks can have filled some
// options before a later argument failed. The help text is set only for the help command.
ParsedCommandLine ParseCommandLine(const std::vector<Text>& arguments) {
  ParsedCommandLine parsed;
  if (arguments.empty()) {
    parsed.error = "no command given";
    return parsed;
  }
  // The app lives only during this call, while its callbacks write into parsed, which is returned
  // with what they stored.
  CLI::App app("Prepares a dedicated-server cluster of Don't Starve Together, as the window does.",
               "tamberlode-cli");
  CliOptions& options = parsed.options;
  const Commands commands = Declare(app, options);
  std::vector<std::string> reversed = ForParsing(arguments);
  // CLI11 reports help and version by throwing, and both types derive from ParseError. Their
  // handlers must stand before the general one, or asking for help would be told as an error.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    options.command = CliCommand::Help;
    // Without a command, every command with its options.
    parsed.help =
        app.get_subcommands().empty() ? app.help("", CLI::AppFormatMode::All) : app.help();
    return parsed;
  } catch (const CLI::CallForVersion&) {
    options.command = CliCommand::Version;
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.error = Explained(error);
    return parsed;
  }

  // Pairs each declared command with its enumerator. A command added to Declare but not here would
  // be parsed and then told as if none had been given.
  const std::pair<CLI::App*, CliCommand> chosen[] = {
      {commands.mods, CliCommand::Mods},         {commands.options, CliCommand::Options},
      {commands.world, CliCommand::World},       {commands.players, CliCommand::Players},
      {commands.generate, CliCommand::Generate}, {commands.log, CliCommand::Log},
      {commands.backup, CliCommand::Backup},     {commands.backups, CliCommand::Backups}};
  const auto command = std::find_if(std::begin(chosen), std::end(chosen),
                                    [](const auto& c) { return c.first->parsed(); });
  if (command == std::end(chosen)) {
    // Without a command the first left-over argument decides the message: "--colour" gives "no
    // command given before '--colour'", while a misspelt "modz" gives "unknown command 'modz'".
    const std::vector<std::string> extras = app.remaining();
    if (extras.empty()) {
      parsed.error = "no command given";
    } else {
      parsed.error = TextLeft(extras.front(), 2) == "--"
                         ? "no command given before " + Quoted(extras.front())
                         : "unknown command " + Quoted(extras.front());
    }
    return parsed;
  }
  options.command = command->second;
  // Arguments before the command are left with the program and those after it with the command, so
  // both are asked, the program first. In "--shard caves log" the option is left with the program,
  // and the error says that it belongs to the log command.
  for (const CLI::App* where : {&app, command->first}) {
    if (!where->remaining().empty()) {
      parsed.error = ExtrasError(app, *where, where->remaining());
      return parsed;
    }
  }
  return parsed;
}

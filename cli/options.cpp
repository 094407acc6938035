// The command line over CLI11, which matches the arguments to the commands and options; what the
// values may be is checked here, so every message names the option in the program's own words.
#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <string>

#include "cluster/cluster_texts.h"
#include "cluster/form_values.h"

namespace {

Text Quoted(const Text& text) {
  return "'" + text + "'";
}

const Text kFlags[] = {"--help",   "--version",           "--pvp",
                       "--no-pvp", "--console",           "--no-console",
                       "--fresh",  "--no-documents-copy", "--quiet"};
const Text kWithValue[] = {"--client",   "--server",      "--token", "--name", "--description",
                           "--password", "--max-players", "--mode",  "--mod"};
const Text kGenerateOnly[] = {"--server",   "--token",
                              "--name",     "--description",
                              "--password", "--max-players",
                              "--mode",     "--mod",
                              "--pvp",      "--no-pvp",
                              "--console",  "--no-console",
                              "--fresh",    "--no-documents-copy",
                              "--quiet"};

bool IsIn(const Text& option, const auto& list) {
  return std::find(std::begin(list), std::end(list), option) != std::end(list);
}

// A row number: decimal digits only, small enough for a list row.
bool ParseRowNumber(const Text& text, int& number) {
  if (text.empty() || text.size() > 9) return false;
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return true;
}

// Every value an option was given, one per occurrence.
using Values = std::map<Text, std::vector<std::string>>;

struct Command {
  CLI::App* app = nullptr;
  Values values;
  std::map<Text, int> flags;

  void AddValue(const Text& option) {
    app->add_option(option, values[option])->allow_extra_args(false);
  }
  void AddFlag(const Text& option) { app->add_flag(option, flags[option]); }
};

class Checker {
 public:
  Checker(const Values& values, const std::map<Text, int>& flags, CliOptions& options)
      : values_(values), flags_(flags), options_(options) {}

  Text Check() {
    for (const auto& [option, given] : values_) {
      if (option != "--mod" && given.size() > 1)
        return "option " + Quoted(option) + " is given twice";
    }
    for (const auto& [option, count] : flags_) {
      if (count > 1) return "option " + Quoted(option) + " is given twice";
    }
    if (Text error = Folder("--client", options_.client); !error.empty()) return error;
    if (Text error = Folder("--server", options_.server); !error.empty()) return error;
    for (const auto& [option, field] :
         {std::pair<Text, std::optional<Text>*>{"--token", &options_.token},
          {"--name", &options_.name},
          {"--description", &options_.description},
          {"--password", &options_.password}}) {
      if (Text error = FormText(option, *field); !error.empty()) return error;
    }
    if (Text error = MaxPlayers(); !error.empty()) return error;
    if (Text error = Mode(); !error.empty()) return error;
    if (Text error = Mods(); !error.empty()) return error;
    if (Text error = Switch("--pvp", "--no-pvp", options_.pvp); !error.empty()) return error;
    if (Text error = Switch("--console", "--no-console", options_.console); !error.empty()) {
      return error;
    }
    options_.fresh = Flag("--fresh");
    options_.copyToServer = !Flag("--no-documents-copy");
    options_.quiet = Flag("--quiet");
    return Text();
  }

 private:
  const std::string* Given(const Text& option) const {
    auto it = values_.find(option);
    return it == values_.end() || it->second.empty() ? nullptr : &it->second.front();
  }

  bool Flag(const Text& option) const {
    auto it = flags_.find(option);
    return it != flags_.end() && it->second > 0;
  }

  Text Folder(const Text& option, Text& folder) const {
    const std::string* value = Given(option);
    if (value == nullptr) return Text();
    if (value->empty()) return "option " + Quoted(option) + " needs a folder";
    folder = *value;
    return Text();
  }

  // A switch set on or off, or left to the form.
  Text Switch(const Text& on, const Text& off, std::optional<bool>& value) const {
    if (Flag(on) && Flag(off)) {
      return "options " + Quoted(on) + " and " + Quoted(off) + " cannot be given together";
    }
    if (Flag(on) || Flag(off)) value = Flag(on);
    return Text();
  }

  Text FormText(const Text& option, std::optional<Text>& text) const {
    const std::string* value = Given(option);
    if (value == nullptr) return Text();
    // The same check as the generation's own, so the command line exits 2 before anything runs.
    if (HoldsLineBreakOrControl(*value)) {
      return "the value of " + Quoted(option) +
             " holds a line end or another control character; it must be one line of text";
    }
    text = *value;
    return Text();
  }

  Text MaxPlayers() const {
    const std::string* value = Given("--max-players");
    if (value == nullptr) return Text();
    Text allowed;
    for (const Text& item : PlayerCountItems()) {
      if (*value == item) {
        options_.maxPlayers = TextToInt(item);
        return Text();
      }
      allowed += (allowed.empty() ? "" : ", ") + item;
    }
    return "the value of '--max-players' is " + Quoted(*value) + "; it must be one of " + allowed;
  }

  Text Mode() const {
    const std::string* value = Given("--mode");
    if (value == nullptr) return Text();
    // The mode radios record 1 生存模式, 2 荒野模式, 3 无尽模式; their words name them here.
    for (std::int32_t mode = 1; mode <= 3; ++mode) {
      if (*value == GameModeWord(mode)) {
        options_.gameMode = mode;
        return Text();
      }
    }
    return "unknown mode " + Quoted(*value) + "; it must be survival, wilderness or endless";
  }

  Text Mods() const {
    auto it = values_.find("--mod");
    if (it == values_.end() || it->second.empty()) return Text();
    options_.mods.emplace();
    for (const std::string& value : it->second) {
      int number = 0;
      if (!ParseRowNumber(value, number)) {
        return "the value of '--mod' is " + Quoted(value) +
               "; it must be a row number as the mods command prints it";
      }
      options_.mods->push_back(number);
    }
    return Text();
  }

  const Values& values_;
  const std::map<Text, int>& flags_;
  CliOptions& options_;
};

// The option name of a CLI11 message ("--token: 1 required TEXT missing").
Text OptionOf(const std::string& message) {
  return message.substr(0, message.find(':'));
}

// What the left-over arguments of a command mean to the user.
Text ExtrasError(const std::vector<std::string>& extras, bool inMods) {
  const Text& first = extras.front();
  if (TextLeft(first, 2) != "--") return "unexpected argument " + Quoted(first);
  const Text option = first.substr(0, first.find('='));
  if (inMods && IsIn(option, kGenerateOnly)) {
    return "option " + Quoted(option) + " belongs to the generate command";
  }
  return "unknown option " + Quoted(option);
}

// The arguments with each option that takes a value joined to the argument after it, which is its
// value whatever it looks like ("--password -x"); an error text for a switch given a value.
Text JoinValues(const std::vector<Text>& arguments, std::vector<std::string>& joined) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Text& argument = arguments[i];
    const size_t equals = argument.find('=');
    if (TextLeft(argument, 2) == "--" && equals != Text::npos &&
        IsIn(argument.substr(0, equals), kFlags)) {
      return "option " + Quoted(argument.substr(0, equals)) + " takes no value";
    }
    if (IsIn(argument, kWithValue) && i + 1 < arguments.size()) {
      joined.push_back(argument + "=" + arguments[++i]);
    } else {
      joined.push_back(argument);
    }
  }
  return Text();
}

// Which command the parse chose, or Help or Version when one of them was asked for anywhere.
const Command* Chosen(const Command& top, const Command& mods, const Command& generate,
                      CliCommand& command) {
  for (const Command* c : {&top, &mods, &generate}) {
    if (c->flags.at("--help") > 0 || c->flags.at("--version") > 0) {
      command = c->flags.at("--help") > 0 ? CliCommand::Help : CliCommand::Version;
      return c;
    }
  }
  if (mods.app->parsed()) {
    command = CliCommand::Mods;
    return &mods;
  }
  if (generate.app->parsed()) {
    command = CliCommand::Generate;
    return &generate;
  }
  return nullptr;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<Text>& arguments) {
  ParsedCommandLine parsed;
  if (arguments.empty()) {
    parsed.error = "no command given";
    return parsed;
  }
  std::vector<std::string> joined;
  parsed.error = JoinValues(arguments, joined);
  if (!parsed.error.empty()) return parsed;

  CLI::App app("tamberlode-cli");
  app.set_help_flag();
  app.allow_extras();
  Command top{&app, {}, {}};
  top.AddFlag("--help");
  top.AddFlag("--version");
  Command mods{app.add_subcommand("mods"), {}, {}};
  Command generate{app.add_subcommand("generate"), {}, {}};
  for (Command* command : {&mods, &generate}) {
    command->app->set_help_flag();
    command->app->allow_extras();
  }
  for (const Text& option : kWithValue) {
    if (!IsIn(option, kGenerateOnly)) mods.AddValue(option);
    generate.AddValue(option);
  }
  for (const Text& option : kFlags) {
    if (!IsIn(option, kGenerateOnly)) mods.AddFlag(option);
    generate.AddFlag(option);
  }

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(joined.rbegin(), joined.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ArgumentMismatch& error) {
    parsed.error = "option " + Quoted(OptionOf(error.what())) + " needs a value";
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.error = error.what();
    return parsed;
  }

  CliOptions& options = parsed.options;
  const Command* chosen = Chosen(top, mods, generate, options.command);
  if (chosen == nullptr) {
    const Text first = app.remaining().front();
    parsed.error = TextLeft(first, 2) == "--" ? "no command given before " + Quoted(first)
                                              : "unknown command " + Quoted(first);
    return parsed;
  }
  if (options.command == CliCommand::Help || options.command == CliCommand::Version) return parsed;
  if (!chosen->app->remaining().empty()) {
    parsed.error = ExtrasError(chosen->app->remaining(), chosen == &mods);
    return parsed;
  }
  parsed.error = Checker(chosen->values, chosen->flags, options).Check();
  return parsed;
}

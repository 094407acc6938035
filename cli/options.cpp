#include "cli/options.h"

#include <set>

#include "app/main_window_layout.h"

namespace {

struct ModeName {
  const char* word;
  const Text& radio;
};

const ModeName kModes[] = {
    {"survival", kSurvivalRadio},
    {"wilderness", kWildernessRadio},
    {"endless", kEndlessRadio},
};

const std::vector<Text>& PlayerItems() {
  for (const ControlLayout& control : MainWindowLayout().controls) {
    if (control.name == kPlayersCombo) return control.items;
  }
  static const std::vector<Text> none;
  return none;
}

Text Quoted(const Text& text) {
  return "'" + text + "'";
}

// A single-line edit box takes no control characters, so neither does its option.
bool TypableText(const Text& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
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

class Parser {
 public:
  explicit Parser(const CliOptions& options) : options_(options) {}

  // Takes one option with its value (when it has one); the error text, or empty.
  Text Take(const Text& option, const Text* value) {
    if (option == "--help" || option == "--version") {
      if (value != nullptr) return "option " + Quoted(option) + " takes no value";
      options_.command = option == "--help" ? CliCommand::Help : CliCommand::Version;
      return Text();
    }
    const bool generate = options_.command == CliCommand::Generate;
    if (option == "--client") return Folder(option, value, options_.client);
    if (generate) {
      if (option == "--server") return Folder(option, value, options_.server);
      if (option == "--token") return FormText(option, value, options_.token);
      if (option == "--name") return FormText(option, value, options_.name);
      if (option == "--description") return FormText(option, value, options_.description);
      if (option == "--password") return FormText(option, value, options_.password);
      if (option == "--max-players") return MaxPlayers(option, value);
      if (option == "--mode") return Mode(option, value);
      if (option == "--mod") return Mod(option, value);
      if (option == "--pvp") return Flag(option, value, options_.pvp, true);
      if (option == "--console") return Flag(option, value, options_.console, true);
      if (option == "--no-documents-copy") {
        return Flag(option, value, options_.copyToDocuments, false);
      }
    }
    if (!generate && BelongsToGenerate(option)) {
      return "option " + Quoted(option) + " belongs to the generate command";
    }
    return "unknown option " + Quoted(option);
  }

  static bool BelongsToGenerate(const Text& option) {
    return option != "--client" && (TakesValue(option) || option == "--pvp" ||
                                    option == "--console" || option == "--no-documents-copy");
  }

  static bool TakesValue(const Text& option) {
    static const std::set<Text> withValue = {"--client",      "--server",      "--token",
                                             "--name",        "--description", "--password",
                                             "--max-players", "--mode",        "--mod"};
    return withValue.count(option) > 0;
  }

  const CliOptions& Options() const { return options_; }

 private:
  // Each option but --mod may be given once, so a script cannot say two things at once.
  Text Once(const Text& option) {
    if (!given_.insert(option).second) return "option " + Quoted(option) + " is given twice";
    return Text();
  }

  Text Folder(const Text& option, const Text* value, Text& folder) {
    if (Text error = Once(option); !error.empty()) return error;
    if (value->empty()) return "option " + Quoted(option) + " needs a folder";
    folder = *value;
    return Text();
  }

  Text FormText(const Text& option, const Text* value, Text& text) {
    if (Text error = Once(option); !error.empty()) return error;
    if (!TypableText(*value)) {
      return "the value of " + Quoted(option) + " holds a control character (such as a line end)";
    }
    text = *value;
    return Text();
  }

  Text MaxPlayers(const Text& option, const Text* value) {
    if (Text error = Once(option); !error.empty()) return error;
    Text allowed;
    for (const Text& item : PlayerItems()) {
      if (*value == item) {
        options_.maxPlayers = item;
        return Text();
      }
      allowed += (allowed.empty() ? "" : ", ") + item;
    }
    return "the value of " + Quoted(option) + " is " + Quoted(*value) + "; it must be one of " +
           allowed;
  }

  Text Mode(const Text& option, const Text* value) {
    if (Text error = Once(option); !error.empty()) return error;
    for (const ModeName& mode : kModes) {
      if (*value == mode.word) {
        options_.modeRadio = mode.radio;
        return Text();
      }
    }
    return "unknown mode " + Quoted(*value) + "; it must be survival, wilderness or endless";
  }

  Text Mod(const Text& option, const Text* value) {
    int number = 0;
    if (!ParseRowNumber(*value, number)) {
      return "the value of " + Quoted(option) + " is " + Quoted(*value) +
             "; it must be a row number as the mods command prints it";
    }
    options_.mods.push_back(number);
    return Text();
  }

  Text Flag(const Text& option, const Text* value, bool& flag, bool set) {
    if (Text error = Once(option); !error.empty()) return error;
    if (value != nullptr) return "option " + Quoted(option) + " takes no value";
    flag = set;
    return Text();
  }

  CliOptions options_;
  std::set<Text> given_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<Text>& arguments) {
  ParsedCommandLine parsed;
  if (arguments.empty()) {
    parsed.error = "no command given";
    return parsed;
  }
  CliOptions options;
  const Text& first = arguments[0];
  if (first == "--help" || first == "--version") {
    options.command = first == "--help" ? CliCommand::Help : CliCommand::Version;
    parsed.options = options;
    return parsed;
  }
  if (first != "mods" && first != "generate") {
    parsed.error = TextLeft(first, 2) == "--" ? "no command given before " + Quoted(first)
                                              : "unknown command " + Quoted(first);
    return parsed;
  }
  options.command = first == "mods" ? CliCommand::Mods : CliCommand::Generate;
  Parser parser(options);
  size_t next = 1;
  while (next < arguments.size()) {
    const Text& argument = arguments[next++];
    if (TextLeft(argument, 2) != "--") {
      parsed.error = "unexpected argument " + Quoted(argument);
      return parsed;
    }
    // "--option=value" or "--option value".
    const size_t equals = argument.find('=');
    const Text option = argument.substr(0, equals);
    Text value;
    const Text* valuePointer = nullptr;
    if (equals != Text::npos) {
      value = argument.substr(equals + 1);
      valuePointer = &value;
    } else if (Parser::TakesValue(option)) {
      if (next >= arguments.size()) {
        parsed.error = "option " + Quoted(option) + " needs a value";
        return parsed;
      }
      value = arguments[next++];
      valuePointer = &value;
    }
    parsed.error = parser.Take(option, valuePointer);
    if (!parsed.error.empty()) return parsed;
    const CliCommand command = parser.Options().command;
    if (command == CliCommand::Help || command == CliCommand::Version) break;
  }
  parsed.options = parser.Options();
  return parsed;
}

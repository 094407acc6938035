#include "cli/usage.h"

#include <CLI/CLI.hpp>

#include "core/text.h"

namespace {

class HelpLayout final : public CLI::Formatter {
 public:
  HelpLayout() {
    label("SUBCOMMAND", "COMMAND");
    label("Positionals", "Arguments");
    column_width(30);
  }

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override {
    // One blank line between the parts, where CLI11 leaves two after the last command.
    return ReplaceSubtext(CLI::Formatter::make_help(app, std::move(name), mode), "\n\n\n", "\n\n");
  }

  // A command within the whole help: its usage line, then its description and options indented.
  std::string make_expanded(const CLI::App* command) const override {
    const std::string usage =
        make_usage(command, command->get_parent()->get_name() + " " + command->get_name());
    std::string body = make_description(command) + make_positionals(command) +
                       make_groups(command, CLI::AppFormatMode::Sub);
    body = ReplaceSubtext(ReplaceSubtext(body, "\n\n", "\n"), "\n", "\n  ");
    return usage.substr(usage.find(' ') + 1) + "  " + body.substr(0, body.size() - 2);
  }

  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_positional() || option->get_type_size() == 0) return std::string();
    std::string text = " " + option->get_type_name();
    if (option->get_expected_max() > 1) text += " ...";
    return text;
  }
};

}  // namespace

std::shared_ptr<CLI::FormatterBase> HelpFormatter() {
  return std::make_shared<HelpLayout>();
}

Text HelpFooter() {
  return "Folders not given come from tamberlode.ini, where the window keeps them; given ones are\n"
         "not saved. Form options left out keep what the window would show: the values and ticks\n"
         "of the cluster the server has (or the one beside the program), or with --fresh the\n"
         "empty form. Texts are UTF-8 (a Windows console shows the characters themselves).\n"
         "Exit status: 0 done, 1 a copy or write failed or the output could not be written,\n"
         "2 bad input (nothing is written).";
}

Text VersionText() {
  return "tamberlode-cli " TAMBERLODE_VERSION "\n";
}

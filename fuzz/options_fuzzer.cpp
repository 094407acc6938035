// The command-line parser on any arguments: it gives options, help or an error, never an
// exception, and options it accepts are ones the commands can take.
#include <algorithm>

#include "cli/options.h"
#include "cluster/cluster_texts.h"
#include "cluster/form_values.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // Arguments are separated by zero bytes, which no argument can hold.
  std::vector<Text> arguments;
  Text argument;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(argument);
      argument.clear();
    } else {
      argument += static_cast<char>(data[i]);
    }
  }
  if (size > 0) arguments.push_back(argument);

  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.error.empty()) return 0;
  const CliOptions& options = parsed.options;
  FUZZ_CHECK(!arguments.empty());
  if (options.command == CliCommand::Help) {
    FUZZ_CHECK(parsed.help.find("Usage: tamberlode-cli") != Text::npos);
    return 0;
  }
  FUZZ_CHECK(parsed.help.empty());
  for (const std::optional<Text>* text :
       {&options.token, &options.name, &options.description, &options.password}) {
    FUZZ_CHECK(!*text || !HoldsLineBreakOrControl(**text));
  }
  const std::vector<Text>& counts = PlayerCountItems();
  if (options.maxPlayers) {
    FUZZ_CHECK(std::find(counts.begin(), counts.end(), IntToText(*options.maxPlayers)) !=
               counts.end());
  }
  if (options.gameMode) FUZZ_CHECK(*options.gameMode >= 1 && *options.gameMode <= 3);
  if (options.mods) {
    FUZZ_CHECK(!options.mods->empty());
    for (int mod : *options.mods) FUZZ_CHECK(mod >= 1);
  }
  for (const OptionSetting& setting : options.optionSettings) {
    FUZZ_CHECK(setting.row >= 1 && setting.nameAndValue.find('=') != Text::npos);
  }
  FUZZ_CHECK((options.command == CliCommand::Options) == (options.optionsRow >= 1));
  if (options.command != CliCommand::Generate) {
    FUZZ_CHECK(!options.mods && !options.token && options.optionSettings.empty() &&
               !options.fresh && options.serverCopy);
  }
  // The commands that read the server's folder are the only ones that take it.
  const bool readsServer = options.command == CliCommand::Generate ||
                           options.command == CliCommand::Mods ||
                           options.command == CliCommand::World;
  FUZZ_CHECK(readsServer || options.server.empty());
  return 0;
}

// The command-line parser on any arguments: it gives options or an error, never an exception,
// and options it accepts are ones the generation can take.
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
    for (int mod : *options.mods) FUZZ_CHECK(mod >= 0);
  }
  if (options.command == CliCommand::Mods) {
    FUZZ_CHECK(options.server.empty() && !options.mods && !options.token);
  }
  return 0;
}

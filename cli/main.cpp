// tamberlode-cli: the window program's mod list and generate command, run without a window.
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/options.h"
#include "cli/usage.h"
#include "platform/null/null_window_system.h"

int main(int argc, char** argv) {
  PrepareStandardStreams();
  const CommandLine line = ReadCommandLine(argc, argv);
  ParsedCommandLine parsed;
  parsed.error = line.error;
  if (parsed.error.empty()) parsed = ParseCommandLine(line.arguments);
  if (!parsed.error.empty()) {
    WriteError("tamberlode-cli: " + parsed.error + "\nTry 'tamberlode-cli --help'.\n");
    return kExitBadInput;
  }
  try {
    switch (parsed.options.command) {
      case CliCommand::Mods:
        return RunModsCommand(parsed.options);
      case CliCommand::Generate:
        return RunGenerateCommand(parsed.options);
      case CliCommand::Version:
        WriteOutput(VersionText());
        return kExitDone;
      case CliCommand::Help:
        break;
    }
  } catch (const null_ui::ProgramEnded& ended) {
    // Only a prompt ends the window program early, and this program never prompts.
    return ended.code;
  }
  WriteOutput(UsageText());
  return kExitDone;
}

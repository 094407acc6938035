// tamberlode-cli: the window program's mod list, mod options and generate command, run without a
// window.
#include "cli/commands.h"
#include "cli/double_click.h"
#include "cli/options.h"
#include "cli/usage.h"
#include "cluster/owner_table.h"
#include "cluster/program_settings.h"
#include "cluster/server_mods_setup.h"
#include "mods/mod_info_job.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process_setup.h"
#include "platform/program_folders.h"
#include "world/world_options_job.h"

namespace {

// Each step returns its own exit status, and the order matters: the double-click note, then parse
// errors, then the output encoding, then the temporary folder, and only then the command.
int Run(int argc, char** argv, const ReaderCommand& reader) {
  const CommandLine line = ReadCommandLine(argc, argv);
  // Asked before parsing, because a start without arguments would otherwise end in the parser's
  // error "no command given".
  if (line.error.empty() && StartedByDoubleClick(line.arguments.size(), ConsoleProcessCount())) {
    WriteOutput(DoubleClickNote());
    WaitForKeyPress();
    return kExitDone;
  }
  ParsedCommandLine parsed;
  // An error from reading the raw arguments takes the place of the parser's, so both leave through
  // the same message and exit status.
  parsed.error = line.error;
  if (parsed.error.empty()) parsed = ParseCommandLine(line.arguments);
  if (!parsed.error.empty()) {
    WriteError("tamberlode-cli: " + parsed.error + "\nTry 'tamberlode-cli --help'.\n");
    return kExitBadInput;
  }
  // Set before any command writes its rows. The double-click note and the parse errors above are
  // written before it.
  SetOutputEncoding(parsed.options.gbkOutput ? OutputEncoding::Gbk : OutputEncoding::Utf8);
  const platform::ProgramFolders own = platform::OwnProgramFolders();
  const CliCommand command = parsed.options.command;
  // Started from inside an archive: the archiver removes the settings and the cluster with it.
  if ((command == CliCommand::Mods || command == CliCommand::Options ||
       command == CliCommand::World || command == CliCommand::Players ||
       command == CliCommand::Generate || command == CliCommand::Log ||
       command == CliCommand::Backup || command == CliCommand::Backups) &&
      platform::InTemporaryFolder(own.runFolder)) {
    // The folder message has CRLF line ends, which become plain line feeds here. Version and help
    // are not among the commands tested, so they work from a temporary folder too.
    WriteError("tamberlode-cli: " +
               ReplaceSubtext(TemporaryRunFolderMessage(own.runFolder), "\r\n", "\n") + "\n");
    return kExitFailed;
  }
  // A command that returns here gives its own status. Help leaves the switch instead and prints
  // the text the parser has already drawn.
  switch (command) {
    case CliCommand::Mods:
      return RunModsCommand(parsed.options, own, reader);
    case CliCommand::Options:
      return RunOptionsCommand(parsed.options, own, reader);
    case CliCommand::World:
      return RunWorldCommand(parsed.options, own, reader);
    case CliCommand::Players:
      return RunPlayersCommand(parsed.options, own, reader);
    case CliCommand::Generate:
      return RunGenerateCommand(parsed.options, own, reader);
    case CliCommand::Log:
      return RunLogCommand(parsed.options, own, reader);
    case CliCommand::Backup:
      return RunBackupCommand(parsed.options, own);
    case CliCommand::Backups:
      return RunBackupsCommand(own, reader);
    case CliCommand::Version:
      WriteOutput(VersionText());
      return kExitDone;
    case CliCommand::Help:
      break;
  }
  WriteOutput(parsed.help);
  return kExitDone;
}

}  // namespace

// One executable plays two parts. A call that marks a reading process serves Lua jobs and returns
// at once, before the process setup and the command line, which belong to the command's part
// alone.
int main(int argc, char** argv) {
  // The mod scan runs the program again to read mods' files apart from the command.
  if (IsReadingProcessCall(argc, argv))
    return RunLuaJobService(
        {ModInfoJob(), WorldOptionsJob(), OwnerTableJob(), ServerModsSetupJob()});
  platform::SetUpProcess();
  PrepareStandardStreams();
  // The reader command is built from this executable's own path, so a scan that starts it comes
  // back into main and takes the branch at the top.
  const int status = Run(argc, argv, ReadingProcessCommand(platform::ExecutablePath()));
  // Output that did not arrive is a failure, whatever the command did.
  return AllWritesSucceeded() ? status : kExitFailed;
}

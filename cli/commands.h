// The commands of tamberlode-cli; each returns the exit status.
#pragma once

#include "cli/options.h"
#include "lua/lua_job_client.h"
#include "platform/program_folders.h"

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadInput = 2;

// Prints the rows of the mod list: number, name and path, tab-separated, one row a line.
int RunModsCommand(const CliOptions& options, const platform::ProgramFolders& own,
                   const ReaderCommand& reader);
// Prints the options of one mod of the list, one a line, with the values the window's options
// dialog would open with.
int RunOptionsCommand(const CliOptions& options, const platform::ProgramFolders& own,
                      const ReaderCommand& reader);
// Prints the world's options of one shard, one a line, with the values the window's world dialog
// would open with.
int RunWorldCommand(const CliOptions& options, const platform::ProgramFolders& own,
                    const ReaderCommand& reader);
// Prints the lists of who may play in the remembered cluster: the list's word and a line of it,
// tab-separated, one line a line.
int RunPlayersCommand(const CliOptions& options, const platform::ProgramFolders& own,
                      const ReaderCommand& reader);
// Generates the cluster from the options as the window's generate button does from its form, and
// prints what the window would have shown.
int RunGenerateCommand(const CliOptions& options, const platform::ProgramFolders& own,
                       const ReaderCommand& reader);
// Reads the server's last run in each shard's log (or in the file given) and prints the verdict
// and the findings; failed when a run failed.
int RunLogCommand(const CliOptions& options, const platform::ProgramFolders& own,
                  const ReaderCommand& reader);
// Backs the server's copy of the cluster up into the program's backups folder and prints the
// archive made; failed when the server runs the cluster or the archive could not be written.
int RunBackupCommand(const CliOptions& options, const platform::ProgramFolders& own);
// Prints the backups, newest first, one a line: name, time, size, and each shard's day/season.
int RunBackupsCommand(const platform::ProgramFolders& own, const ReaderCommand& reader);

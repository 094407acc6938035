#include <string>

#include "cli/commands.h"
#include "cluster/backup_list.h"
#include "cluster/world_backup.h"
#include "platform/console.h"

namespace {

Text ShardColumn(const SnapshotWorld& world) {
  if (!world.read) return "-";
  return (world.day ? IntToText(*world.day) : Text("?")) + "/" +
         (world.season.empty() ? Text("?") : world.season);
}

Text Row(const ListedBackup& backup) {
  Text row = backup.name + "\t" + backup.time + "\t" + std::to_string(backup.size) + "\t";
  switch (backup.state) {
    case BackupState::Backup:
      return row + ShardColumn(backup.master) + "\t" + ShardColumn(backup.caves) + "\n";
    case BackupState::Damaged:
      return row + "damaged\tdamaged\n";
    case BackupState::Foreign:
      break;
  }
  return row + "foreign\tforeign\n";
}

}  // namespace

int RunBackupsCommand(const platform::ProgramFolders& own, const ReaderCommand& reader) {
  LuaJobClient client(reader);
  Text rows;
  for (const ListedBackup& backup : ListBackups(BackupsFolder(own.runFolder), client)) {
    rows += Row(backup);
  }
  WriteOutput(rows);
  return kExitDone;
}

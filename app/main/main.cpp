#include "app/program.h"
#include "cluster/owner_table.h"
#include "cluster/server_mods_setup.h"
#include "mods/mod_info_job.h"
#include "platform/files.h"
#include "platform/process_setup.h"
#include "world/world_options_job.h"

int main(int argc, char** argv) {
  platform::SetUpProcess();
  // The mod scan runs the program again to read mods' files apart from the window.
  if (IsReadingProcessCall(argc, argv))
    return RunLuaJobService({ModInfoJob(), WorldOptionsJob(), OwnerTableJob(), ServerModsSetupJob()});
  return ProgramMain(ReadingProcessCommand(platform::ExecutablePath()));
}

#include "app/program.h"
#include "mods/mod_reader_service.h"
#include "platform/files.h"
#include "platform/process_setup.h"
#include "world/world_options_job.h"

int main(int argc, char** argv) {
  platform::SetUpProcess();
  // The mod scan runs the program again to read mods' files apart from the window.
  if (IsModReaderCall(argc, argv)) return RunModReaderService({WorldOptionsJob()});
  return ProgramMain(ModReaderCommand(platform::ExecutablePath()));
}

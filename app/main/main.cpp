#include "app/program.h"
#include "mods/mod_reader_service.h"
#include "world/world_options_job.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  // The mod scan runs the program again to read mods' files apart from the window.
  if (IsModReaderCall(argc, argv)) return RunModReaderService({WorldOptionsJob()});
  return ProgramMain(ModReaderCommand(platform::ExecutablePath()));
}

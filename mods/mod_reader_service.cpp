#include "mods/mod_reader_service.h"

#include <cstring>

#include "mods/mod_reader.h"
#include "mods/mod_reader_wire.h"
#include "platform/child_process.h"

bool IsModReaderCall(int argc, char** argv) {
  return argc == 2 && std::strcmp(argv[1], kModReaderArgument) == 0;
}

int RunModReaderService(const BeforeReading& beforeReading) {
  platform::PrepareHelperProcess();
  LuaSandbox sandbox;
  if (!platform::WriteToParent(ReadyFrame())) return 1;
  FrameBuffer received;
  std::string frame;
  for (;;) {
    for (;;) {
      const FrameTaken taken = received.Take(frame);
      if (taken == FrameTaken::None) break;
      Text path;
      Text folderName;
      if (taken == FrameTaken::Malformed || !DecodeRequest(frame, path, folderName)) return 1;
      if (beforeReading) beforeReading(path);
      if (!platform::WriteToParent(AnswerFrame(ReadModInfoFile(path, folderName, sandbox)))) {
        return 0;
      }
    }
    if (!platform::ReadFromParent(received.Space())) return 0;
  }
}

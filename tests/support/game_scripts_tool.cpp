// Writes the tests' miniature game scripts into the game root given, for the scripts that take
// pictures of the world dialog.
#include "core/codepage.h"
#include "platform/user_paths.h"
#include "tests/support/game_scripts.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // Linux passes UTF-8; the folders of the Windows pictures are plain ASCII.
  const Text given = argv[1];
  WriteGameScripts(platform::PathFromUser(IsValidUtf8(given) ? Utf8ToAnsi(given) : given));
  return 0;
}

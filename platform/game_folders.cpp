// What both builds share of where the game keeps things.
// Services: SteamLibraryOf.
#include "platform/game_folders.h"

namespace platform {

Text SteamLibraryOf(const Text& clientRoot) {
  // Steam itself writes "steamapps"; old Windows installs wrote "SteamApps". By characters: the
  // second byte of a character is no separator.
  const Text marker = "\\steamapps\\common\\";
  const int found = FindTextReverse(clientRoot, marker, std::nullopt, true);
  if (found <= 1) return Text();
  const size_t at = static_cast<size_t>(found - 1);
  // What follows is the game's own folder, with at most a separator after it.
  Text game = clientRoot.substr(at + marker.size());
  if (!game.empty() && FindTextReverse(game, "\\") == TextLength(game)) game.pop_back();
  if (game.empty() || FindText(game, "\\") != -1) return Text();
  return clientRoot.substr(0, at);
}

}  // namespace platform

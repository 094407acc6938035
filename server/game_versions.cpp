/*
 * Reads the build number from each root's version.txt and compares two of them. GameBuild takes a
 * single run of digits with only blanks around it and gives nothing for any other content;
 * OlderServerText calls it for both roots and stays empty unless both numbers are known and the
 * server's is the smaller.
 */
#include "server/game_versions.h"

#include <string>

#include "platform/files.h"

std::optional<long long> GameBuild(const Text& gameRoot) {
  Bytes bytes;
  if (gameRoot.empty() || ReadFileIfThere(gameRoot + "\\version.txt", bytes) != FileRead::Read) {
    return std::nullopt;
  }
  // Digits, with what an editor or the build may put around them (spaces, a line end).
  const std::string& text = bytes.data;
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return std::nullopt;
  const size_t end = text.find_first_not_of("0123456789", start);
  const std::string digits = text.substr(start, end == std::string::npos ? end : end - start);
  // No digits means the text begins with something else, as in "v12". Fifteen digits fit a long
  // long, so std::stoll cannot throw.
  if (digits.empty() || digits.size() > 15) return std::nullopt;
  if (end != std::string::npos && text.find_first_not_of(" \t\r\n", end) != std::string::npos) {
    return std::nullopt;
  }
  return std::stoll(digits);
}

Text OlderServerText(const Text& clientRoot, const Text& serverRoot) {
  const std::optional<long long> client = GameBuild(clientRoot);
  const std::optional<long long> server = GameBuild(serverRoot);
  if (!client || !server || *server >= *client) return Text();
  return "专用服务器的版本（" + std::to_string(*server) + "）比游戏客户端（" +
         std::to_string(*client) +
         "）旧：游戏更新后，玩家就进不了这个服务器（“服务器的版本比你的旧”）。请更新服务器：在 "
         "Steam 客户端的库里更新 Don't Starve Together Dedicated Server（或右键 → 属性 → "
         "已安装文件 → 验证游戏文件完整性）；用 SteamCMD 的运行 app_update 343050 validate；"
         "WeGame 的服务器点它的更新按钮。";
}

#include "cluster/player_lists.h"

#include <algorithm>

#include "core/codepage.h"

namespace {

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A space as one is typed or pasted: ASCII space and tab, and the ideographic space of a Chinese
// input method.
bool IsSpaceCharacter(const Text& character) {
  return character == " " || character == "\t" || character == "\xA1\xA1";
}

// The text by characters.
std::vector<Text> CharactersOf(const Text& text) {
  std::vector<Text> characters;
  for (size_t p = 0; p < text.size();) {
    const size_t step = std::max(CharacterStep(text, p), 1);
    characters.push_back(text.substr(p, step));
    p += step;
  }
  return characters;
}

Text WithoutSurroundingSpaces(const Text& text) {
  const std::vector<Text> characters = CharactersOf(text);
  size_t first = 0;
  size_t end = characters.size();
  while (first < end && IsSpaceCharacter(characters[first])) ++first;
  while (end > first && IsSpaceCharacter(characters[end - 1])) --end;
  Text trimmed;
  for (size_t i = first; i < end; ++i) trimmed += characters[i];
  return trimmed;
}

bool Holds(const std::vector<Text>& lines, const Text& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Drop(std::vector<Text>& lines, const Text& line) {
  lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
}

}  // namespace

Text PlayerListFile(PlayerList list) {
  switch (list) {
    case PlayerList::Admin:
      return "adminlist.txt";
    case PlayerList::Whitelist:
      return "whitelist.txt";
    case PlayerList::Block:
      break;
  }
  return "blocklist.txt";
}

Text PlayerListWord(PlayerList list) {
  switch (list) {
    case PlayerList::Admin:
      return "admin";
    case PlayerList::Whitelist:
      return "whitelist";
    case PlayerList::Block:
      break;
  }
  return "blocklist";
}

Text PlayerListLabel(PlayerList list) {
  switch (list) {
    case PlayerList::Admin:
      return "管理员";
    case PlayerList::Whitelist:
      return "白名单";
    case PlayerList::Block:
      break;
  }
  return "黑名单";
}

bool IsKleiId(const Text& line) {
  return line.size() > 3 && line.compare(0, 3, "KU_") == 0 &&
         std::all_of(line.begin() + 3, line.end(), IsAsciiLetterOrDigit);
}

std::optional<Text> KleiIdOf(const Text& typed) {
  Text id = WithoutSurroundingSpaces(typed);
  if (id.compare(0, 3, "ku_") == 0) id.replace(0, 3, "KU_");
  if (!IsKleiId(id)) return std::nullopt;
  return id;
}

Text KleiIdRefusal(const Text& typed) {
  return "“" + typed +
         "”不是 Klei 用户 ID。Klei ID 以 KU_ 开头，后面只有英文字母和数字（通常共 11 "
         "个字符，例如 KU_Ab12Cd34），不是玩家的昵称。玩家可以在游戏主菜单的“玩家”（个人资料）"
         "界面或 Klei 账号网页（accounts.klei.com）上找到自己的 Klei ID；进过服务器的玩家也会"
         "带着 ID 出现在服务器的日志 server_log.txt 里。";
}

std::optional<std::vector<Text>> DecodePlayerList(const Bytes& file) {
  std::string utf8 = file.data;
  if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) utf8.erase(0, 3);
  if (!IsValidUtf8(utf8) || utf8.find('\0') != std::string::npos) return std::nullopt;
  std::vector<Text> lines;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    const Text text = Utf8ToAnsi(line);
    if (WithoutSurroundingSpaces(text).empty() || Holds(lines, text)) continue;
    lines.push_back(text);
  }
  return lines;
}

Bytes EncodePlayerList(const std::vector<Text>& lines) {
  Text text;
  for (const Text& line : lines) text += line + "\n";
  return AnsiToUtf8Bytes(text);
}

void AddLine(PlayerListEdit& edit, const Text& line) {
  Drop(edit.removed, line);
  if (!Holds(edit.added, line)) edit.added.push_back(line);
}

void RemoveLine(PlayerListEdit& edit, const Text& line) {
  Drop(edit.added, line);
  if (!Holds(edit.removed, line)) edit.removed.push_back(line);
}

PlayerListEdit EditBetween(const std::vector<Text>& before, const std::vector<Text>& after) {
  PlayerListEdit edit;
  for (const Text& line : before) {
    if (!Holds(after, line)) RemoveLine(edit, line);
  }
  for (const Text& line : after) {
    if (!Holds(before, line)) AddLine(edit, line);
  }
  return edit;
}

std::vector<Text> EditedLines(const std::vector<Text>& lines, const PlayerListEdit& edit) {
  std::vector<Text> edited;
  for (const Text& line : lines) {
    if (!Holds(edit.removed, line) && !Holds(edited, line)) edited.push_back(line);
  }
  for (const Text& line : edit.added) {
    if (!Holds(edited, line)) edited.push_back(line);
  }
  return edited;
}

std::optional<std::vector<Text>> ChangedPlayerList(const std::optional<std::vector<Text>>& owner,
                                                   const PlayerListEdit& edit) {
  const std::vector<Text> lines = owner.value_or(std::vector<Text>());
  std::vector<Text> edited = EditedLines(lines, edit);
  if (edited == lines) return std::nullopt;
  return edited;
}

std::int32_t WhitelistSlotsOf(const SettingsText& clusterIni) {
  return TextToInt(SettingFrom(clusterIni, "NETWORK", "whitelist_slots", Text()));
}

SettingsText WithWhitelistSlots(SettingsText clusterIni, std::int32_t slots) {
  const Text now = SettingFrom(clusterIni, "NETWORK", "whitelist_slots", Text());
  if (now.empty() ? slots == 0 : now == IntToText(slots)) return clusterIni;
  clusterIni.text =
      TextWithValue(clusterIni.text, "NETWORK", "whitelist_slots", IntToText(slots), " = ");
  return clusterIni;
}

// Who may play: the three lists the game reads beside cluster.ini, one Klei user ID a line
// (adminlist.txt, whitelist.txt, blocklist.txt). The server appends to blocklist.txt when an admin
// bans in the game, so a generation merges what the owner added and removed into the lists as they
// are on the disk at that moment and keeps every line it was not told to remove.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/settings_text.h"
#include "core/text.h"

enum class PlayerList { Admin, Whitelist, Block };
inline constexpr std::array<PlayerList, 3> kPlayerLists = {PlayerList::Admin, PlayerList::Whitelist,
                                                           PlayerList::Block};

// The list's file beside cluster.ini ("adminlist.txt"), its word on the command line ("admin")
// and its name in the window ("管理员").
Text PlayerListFile(PlayerList list);
Text PlayerListWord(PlayerList list);
Text PlayerListLabel(PlayerList list);

// Whether the line is a Klei user ID as the game takes it: "KU_" and one or more ASCII letters and
// digits, nothing else.
bool IsKleiId(const Text& line);
// An ID as the owner typed it: spaces around it dropped and a lower-case "ku_" written "KU_";
// nullopt when what is left is no Klei user ID.
std::optional<Text> KleiIdOf(const Text& typed);
// What the window and the command line say of a typed text that is no ID: what an ID looks like
// and where a player finds theirs.
Text KleiIdRefusal(const Text& typed);

// The lines of a list file: UTF-8 with or without a byte-order mark, CR LF or LF; blank lines
// dropped, every other line as it is (an ID, or a line that is none), each once, in file order.
// nullopt when the bytes are no UTF-8 text.
std::optional<std::vector<Text>> DecodePlayerList(const Bytes& file);
// The file of the lines: UTF-8 without a byte-order mark, each line ended by LF; no lines, no
// bytes.
Bytes EncodePlayerList(const std::vector<Text>& lines);

// What the owner changed in one list since it was read: lines added (in that order) and lines
// removed. A line is never in both.
struct PlayerListEdit {
  std::vector<Text> added;
  std::vector<Text> removed;
  bool Empty() const { return added.empty() && removed.empty(); }
  bool operator==(const PlayerListEdit&) const = default;
};
using PlayerListEdits = std::array<PlayerListEdit, 3>;  // in the order of kPlayerLists

// The edit with the line added (no longer removed) or removed (no longer added).
void AddLine(PlayerListEdit& edit, const Text& line);
void RemoveLine(PlayerListEdit& edit, const Text& line);
// The edit that turns the lines as they were shown into the lines as they are now.
PlayerListEdit EditBetween(const std::vector<Text>& before, const std::vector<Text>& after);
// The lines with the edit applied: the removed ones gone, the added ones after the others (each
// once).
std::vector<Text> EditedLines(const std::vector<Text>& lines, const PlayerListEdit& edit);
// What a generation writes for a list that reads as the owner's lines (none when there is no
// file): the edited lines, or nullopt when the edit changes nothing and the file stays as it is.
std::optional<std::vector<Text>> ChangedPlayerList(const std::optional<std::vector<Text>>& owner,
                                                   const PlayerListEdit& edit);

// The places cluster.ini reserves for the whitelist (whitelist_slots of [NETWORK]); 0 when it sets
// none.
std::int32_t WhitelistSlotsOf(const SettingsText& clusterIni);
// cluster.ini with whitelist_slots set to the places (the key added to [NETWORK] when missing),
// unless it holds that number already (a missing key holds 0); every other line stays.
SettingsText WithWhitelistSlots(SettingsText clusterIni, std::int32_t slots);

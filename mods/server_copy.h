// The dedicated server's copies of each listed mod, next to the client's. The server loads a mod
// from its mods\<key>, and a Workshop mod it downloaded itself from
// ugc_mods\MyDediServer\<shard>\content\322330\<id>; a Steam edition server downloads at its start
// the mods its dedicated_server_mods_setup.lua sets up. Players whose copy of a mod every player
// needs does not join the server's (see mod_version.h) cannot join.
#pragma once

#include <functional>
#include <vector>

#include "core/text.h"
#include "mods/listed_mod.h"
#include "mods/mod_info_job.h"

enum class ServerCopyState {
  Absent,           // no copy, and nothing sets it up to be downloaded
  Same,             // the same version, and every file of the client's copy as the server has it
  Older,            // another version the players' and the server's copies do not accept
  Compatible,       // another version, which they accept
  FilesDiffer,      // the same version, other files
  ServerDownloads,  // no copy yet: the server downloads it at its start
};

struct ServerCopy {
  ServerCopyState state = ServerCopyState::Absent;
  Text serverVersion;  // what each modinfo.lua declares: the server copy's that counts most
  Text clientVersion;
  bool operator==(const ServerCopy&) const = default;
};

// What the comparison looks at on the server's side.
struct ServerMods {
  Text root;                    // the dedicated server's root folder
  std::vector<Text> downloads;  // the Workshop ids its dedicated_server_mods_setup.lua sets up
};

// The folders under the server's root from which it may load the mod of the key, whether they are
// there or not.
std::vector<Text> ServerCopyFolders(const Text& serverRoot, const Text& key);

// Called with each mod's index and its server copy, in list order, as soon as it is known.
using OnServerCopy = std::function<void(size_t index, const ServerCopy& copy)>;

// The server's copies of the mods; of a mod with several, the one that keeps players out first,
// then the one that differs. Their modinfo.lua files are read by the reading process the command
// starts. Asked between mods, stopAsked true ends the comparison and its reading process: the
// mods not compared yet are not reported.
std::vector<ServerCopy> CompareServerCopies(const std::vector<ListedMod>& mods,
                                            const ServerMods& server, const ReaderCommand& reader,
                                            const OnServerCopy& onServerCopy = nullptr,
                                            const std::function<bool()>& stopAsked = nullptr);
// Whether the copy keeps players from joining: a mod every player needs whose server copy is of a
// version their game does not accept.
bool StopsPlayersJoining(const ListedMod& mod, const ServerCopy& copy);

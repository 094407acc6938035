// The dedicated server's copy of each listed mod (the server's mods\<key>), next to the client's:
// not there, the same, or different. Players whose copy of a mod every player needs differs from
// the server's cannot join.
#pragma once

#include <functional>
#include <vector>

#include "core/text.h"
#include "mods/listed_mod.h"
#include "mods/mod_info_job.h"

enum class ServerCopyState {
  Absent,     // the server's mods folder holds no folder of the mod's key
  Same,       // the same version, and every file of the client's copy as the server has it
  Different,  // another version, or files that differ where the versions are the same
};

struct ServerCopy {
  ServerCopyState state = ServerCopyState::Absent;
  Text serverVersion;  // for Different: what each modinfo.lua declares
  Text clientVersion;
  bool operator==(const ServerCopy&) const = default;
};

// Called with each mod's index and its server copy, in list order, as soon as it is known.
using OnServerCopy = std::function<void(size_t index, const ServerCopy& copy)>;

// The server's copies of the mods in the server's mods folder; its modinfo.lua files are read by
// the reading process the command starts. Asked between mods, stopAsked true ends the comparison
// and its reading process: the mods not compared yet are not reported.
std::vector<ServerCopy> CompareServerCopies(const std::vector<ListedMod>& mods,
                                            const Text& serverMods, const ReaderCommand& reader,
                                            const OnServerCopy& onServerCopy = nullptr,
                                            const std::function<bool()>& stopAsked = nullptr);
// Whether the copy keeps players from joining: a mod every player needs whose server copy
// differs from theirs.
bool StopsPlayersJoining(const ListedMod& mod, const ServerCopy& copy);

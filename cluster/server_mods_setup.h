// The Steam edition's dedicated server downloads, and updates at each start, every Workshop mod
// that <server root>\mods\dedicated_server_mods_setup.lua names: ServerModSetup("<id>") for a mod,
// ServerModCollectionSetup("<id>") for a collection. The file runs in an environment holding only
// those two functions, and a Lua error in it stops the server. The lines the program adds end in
// kServerModsSetupMarker, so a later generation knows them from the owner's; the owner's lines
// are never removed. WeGame's server reads another file and has no Workshop.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "lua/lua_job_client.h"
#include "lua/lua_job_service.h"
#include "lua/lua_sandbox.h"
#include "lua/unreadable_file.h"

inline constexpr char kServerModsSetupJob = 's';
inline const Text kServerModsSetupName = "dedicated_server_mods_setup.lua";
inline const Text kServerModsSetupMarker = "-- added by Tamberlode";

struct SetupCall {
  bool collection = false;  // ServerModCollectionSetup; else ServerModSetup
  Text id;                  // a string argument, or a number as Lua writes it; empty otherwise
  bool operator==(const SetupCall&) const = default;
};

struct ServerModsSetupRun {
  bool failed = false;  // Lua could not load or run it, or the reading process failed it
  UnreadableCause cause = UnreadableCause::LuaError;
  Text luaError;
  FileFault readerFault = FileFault::None;  // for ReaderNotStarted
  std::vector<SetupCall> calls;             // in the order it made them
};

// The job kind a reading process serves for the file.
LuaJobKind ServerModsSetupJob();
// Runs the file as the server does, in the reading process with the limits of a mod's file.
ServerModsSetupRun RunServerModsSetup(const Bytes& file, LuaJobClient& reader);

// The Workshop ids of the mods a Steam edition server downloads at its start, as its
// dedicated_server_mods_setup.lua sets them up one by one (a collection's are not known here); none
// when the file is missing or cannot be run, and for WeGame's edition.
std::vector<Text> ServerModsSetupDownloads(const Text& clientRoot, const Text& serverRoot,
                                           const ReaderCommand& reader);

// The Workshop ids of the mods' keys ("workshop-123" gives "123"), in order, each once.
std::vector<Text> WorkshopIdsOf(const std::vector<Text>& modKeys);

enum class SetupEditOutcome {
  Unchanged,   // the file names the mods already (or nothing is there and nothing is wanted)
  Edited,      // bytes is the file to write
  NotPlain,    // the file is more than plain calls: it stays as it is
  Unreadable,  // Lua cannot run it: the generation stops
};

struct ServerModsSetupEdit {
  SetupEditOutcome outcome = SetupEditOutcome::Unchanged;
  Bytes bytes;
  ServerModsSetupRun run;  // for Unreadable
};

// The file (none when there is none) with a marked ServerModSetup line for each id it does not
// name yet, and without the marked lines of ids no longer wanted; every other line stays in
// place. The result is read back as the server runs it, and is Edited only when it names exactly
// the owner's mods and collections and the ids.
ServerModsSetupEdit EditServerModsSetup(const std::optional<Bytes>& file,
                                        const std::vector<Text>& ids, LuaJobClient& reader);

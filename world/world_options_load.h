// The world's options as the window and the command line get them: from the scripts.zip of the
// server (else of the client), taken from the cache when it holds those of that very zip, else
// read in a reading process and kept there.
#pragma once

#include <vector>

#include "core/text.h"
#include "lua/lua_job_client.h"
#include "world/customize_job.h"

struct WorldOptionsLoad {
  Text scriptsZip;             // the zip read; empty when none was found
  std::vector<Text> lookedAt;  // where it was looked for, in order
  WorldOptionsRead read;       // problem None: the options
  bool fromCache = false;
};

// The zips looked for, in order: the server root's, then the client root's (an empty root is left
// out).
std::vector<Text> ScriptsZipPlaces(const Text& serverRoot, const Text& clientRoot);

// Loads the options, with the cache in the folder (the program's run folder, made when missing;
// empty for none). Stopped, the problem is Stopped.
WorldOptionsLoad LoadWorldOptions(const Text& serverRoot, const Text& clientRoot,
                                  const ReaderCommand& reader, const Text& cacheFolder,
                                  const StopAsked& stopAsked = nullptr);

// What the owner is told when the options could not be had: which file, or where it looked, and
// why.
Text WorldOptionsProblemText(const WorldOptionsLoad& load);

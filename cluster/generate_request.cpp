#include "cluster/generate_request.h"

#include "cluster/program_settings.h"
#include "platform/game_folders.h"

std::vector<Text> ModKeysOf(const std::vector<ListedMod>& rows) {
  std::vector<Text> keys;
  for (const ListedMod& row : rows) keys.push_back(row.key);
  return keys;
}

GenerateRequest NewGenerateRequest(const ClusterForm& form, const std::vector<ListedMod>& listed,
                                   const Text& clientRoot, const Text& serverRoot,
                                   const platform::ProgramFolders& programFolders) {
  GenerateRequest request;
  request.form = form;
  request.listedMods = listed;
  request.clientRoot = clientRoot;
  request.serverRoot = serverRoot;
  request.runFolder = programFolders.runFolder;
  request.clusterKey = SavedSetting(programFolders, kClusterKeyKey);
  request.serverCluster = ServerClusterFolder(clientRoot);
  // WeGame's server has no Workshop to download from.
  request.serverModsSetup = platform::EditionOf(clientRoot) == platform::GameEdition::Steam;
  request.backupsFolder = BackupsFolder(programFolders.runFolder);
  request.keptBackups = KeptBackupsOf(SavedSetting(programFolders, kKeptBackupsKey));
  return request;
}

#include "cluster/generate_request.h"

#include "cluster/settings_file.h"

std::vector<Text> FolderNames(const std::vector<ModRow>& rows) {
  std::vector<Text> names;
  for (const ModRow& row : rows) names.push_back(row.folderName);
  return names;
}

GenerateRequest NewGenerateRequest(const ClusterSettings& form, const std::vector<ModRow>& listed,
                                   const Text& clientRoot, const Text& serverRoot,
                                   const platform::ProgramFolders& programFolders) {
  GenerateRequest request;
  request.settings = form;
  request.listedMods = listed;
  request.clientRoot = clientRoot;
  request.serverRoot = serverRoot;
  request.runFolder = programFolders.runFolder;
  request.clusterKey = SavedSetting(programFolders, kClusterKeyKey);
  request.serverCluster = ServerClusterFolder();
  return request;
}

#include "cli/folders.h"

#include "cluster/program_settings.h"
#include "platform/files.h"
#include "platform/user_paths.h"

SettledFolder SettleFolder(const Text& given, const Text& option, const Text& key, const Text& what,
                           const platform::ProgramFolders& own) {
  if (!given.empty()) {
    const Text folder = platform::AbsoluteFolder(given);
    if (folder.empty() || !FolderExists(folder)) {
      return {folder,
              "the " + what + " folder '" + given + "' given with " + option + " is not a folder",
              Text(), what};
    }
    return {folder, Text(), Text(), what};
  }
  if (Text error = SettingsFileError(own); !error.empty()) return {Text(), error, key, what};
  const Text saved = SavedFolder(own, key);
  if (saved.empty()) {
    return {saved,
            "no " + what + " folder: give it with " + option + " or save it as key " + key +
                " of section [" + kSettingsSection + "] in " +
                platform::UserPath(SettingsFileRead(own)),
            key, what};
  }
  return {saved, Text(), key, what};
}

void EnterRunFolder(const platform::ProgramFolders& own) {
  // With the separator, a bare drive ("D:") means its root, not its current folder.
  platform::MakeCurrentFolder(own.runFolder + "\\");
}

Text SavedFolderError(const SettledFolder& folder, const Text& option,
                      const platform::ProgramFolders& own) {
  if (folder.savedKey.empty() || FolderExists(folder.folder)) return Text();
  return "the " + folder.what + " folder '" + platform::UserPath(folder.folder) +
         "' saved as key " + folder.savedKey + " in " + platform::UserPath(SettingsFileRead(own)) +
         " does not exist or is not a folder; give it with " + option + " or correct key " +
         folder.savedKey + " there";
}

void SettleSavedFolder(SettledFolder& folder) {
  if (!folder.savedKey.empty()) folder.folder = platform::AbsoluteFolder(folder.folder);
}

Text SettleClientFolder(const Text& given, const platform::ProgramFolders& own, Text& folder) {
  SettledFolder client = SettleFolder(given, "--client", kClientRootKey, "game client's root", own);
  if (!client.error.empty()) return client.error;
  EnterRunFolder(own);
  const Text error = SavedFolderError(client, "--client", own);
  SettleSavedFolder(client);
  folder = client.folder;
  return error;
}

Text SettleBothFolders(const Text& givenClient, const Text& givenServer,
                       const platform::ProgramFolders& own, SettledFolder& client,
                       SettledFolder& server) {
  if (Text error = SettingsFileError(own); !error.empty()) return error;
  client = SettleFolder(givenClient, "--client", kClientRootKey, "game client's root", own);
  if (!client.error.empty()) return client.error;
  server = SettleFolder(givenServer, "--server", kServerRootKey, "dedicated server's root", own);
  if (!server.error.empty()) return server.error;
  EnterRunFolder(own);
  if (Text error = SavedFolderError(client, "--client", own); !error.empty()) return error;
  if (Text error = SavedFolderError(server, "--server", own); !error.empty()) return error;
  SettleSavedFolder(client);
  SettleSavedFolder(server);
  return Text();
}

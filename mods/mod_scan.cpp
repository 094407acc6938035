#include "mods/mod_scan.h"

#include "mods/mod_reader.h"

ModScan ScanMods(const Text& modsFolder, const ReaderCommand& reader,
                 const BetweenFolders& betweenFolders, std::chrono::milliseconds timePerFile) {
  ModReaderProcess process(reader, timePerFile);
  FindFiles(
      modsFolder, "*.lua", true,
      [&](const Text& fileName, const Text& fullPath) {
        if (fileName != "modinfo.lua") return;
        const Text folderName = ModFolderName(fullPath, modsFolder);
        if (!folderName.empty()) process.Submit(fullPath, folderName);
      },
      betweenFolders);
  ModScan scan;
  for (ModInfoRead& read : process.Finish()) {
    if (!read.info) {
      scan.unread.push_back({read.path, read.cause, Text()});
    } else if (std::optional<ListedMod> row =
                   RowOf(std::move(*read.info), read.folderName, read.path)) {
      scan.rows.push_back(std::move(*row));
    }
  }
  return scan;
}

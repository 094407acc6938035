#include "mods/mod_scan.h"

std::vector<ModRow> ScanMods(const Text& modsFolder, const BetweenFolders& betweenFolders) {
  std::vector<ModRow> rows;
  FindFiles(
      modsFolder, "*.lua", true,
      [&](const Text& fileName, const Text& fullPath) {
        if (std::optional<ModRow> row = ReadModInfo(fileName, fullPath, modsFolder)) {
          rows.push_back(std::move(*row));
        }
      },
      betweenFolders);
  return rows;
}

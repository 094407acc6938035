#include "mods/mod_reader.h"

#include "core/paths.h"
#include "platform/files.h"

namespace {

const Text kModInfo = "modinfo.lua";

}  // namespace

Text ModFolderName(const Text& fullPath, const Text& modsFolder) {
  // Joined as the file search joins the mods folder and the names below it.
  const Text prefix = WithTrailingSeparator(modsFolder);
  if (fullPath.size() <= prefix.size() || fullPath.compare(0, prefix.size(), prefix) != 0) {
    return Text();
  }
  const Text rest = fullPath.substr(prefix.size());
  const Text tail = "\\" + kModInfo;
  int cut = FindText(rest, tail);
  if (cut <= 1 || cut - 1 + TextLength(tail) != TextLength(rest)) return Text();
  Text folderName = TextLeft(rest, cut - 1);
  return FindText(folderName, "\\") == -1 ? folderName : Text();
}

ModInfo ReadModInfoFile(const Text& path, const Text& folderName, LuaSandbox& sandbox) {
  // A file that cannot be read reads as an empty one.
  Bytes bytes;
  ReadFileIfThere(path, bytes);
  return RunModInfo(std::move(bytes.data), folderName, sandbox);
}

std::optional<ListedMod> RowOf(ModInfo info, const Text& folderName, const Text& modinfoPath) {
  if (!info.allClientsRequireMod) return std::nullopt;
  return ListedMod{folderName, info.name.empty() ? folderName : std::move(info.name), modinfoPath,
                   info.clientOnlyMod, std::move(info.options)};
}

std::optional<ListedMod> ReadModInfo(const Text& fileName, const Text& fullPath,
                                     const Text& modsFolder, LuaSandbox& sandbox) {
  if (fileName != kModInfo) return std::nullopt;
  const Text folderName = ModFolderName(fullPath, modsFolder);
  if (folderName.empty()) return std::nullopt;
  return RowOf(ReadModInfoFile(fullPath, folderName, sandbox), folderName, fullPath);
}

#include "mods/mod_reader.h"

#include <utility>

#include "platform/files.h"

ModInfoFile ReadModInfoFile(const Text& path, const Text& key, LuaSandbox& sandbox,
                            bool withOptions) {
  ModInfoFile file;
  Bytes bytes;
  file.read = ReadFileIfThere(path, bytes);
  if (file.read == FileRead::Read) {
    file.info = RunModInfo(std::move(bytes.data), key, sandbox, withOptions);
  }
  return file;
}

std::optional<ListedMod> RowOf(ModInfo info, const Text& key, const Text& folder,
                               const Text& modinfoPath) {
  if (!info.allClientsRequireMod && info.clientOnlyMod) return std::nullopt;
  ListedMod mod;
  mod.key = key;
  mod.name = info.name.empty() ? key : std::move(info.name);
  mod.folder = folder;
  mod.modinfoPath = modinfoPath;
  mod.kind = info.clientOnlyMod          ? ModKind::ClientOnly
             : info.allClientsRequireMod ? ModKind::AllClients
                                         : ModKind::ServerOnly;
  mod.refusal = std::move(info.refusal);
  mod.dependencies = std::move(info.dependencies);
  mod.dependencyProblem = std::move(info.dependencyProblem);
  mod.version = std::move(info.version);
  mod.versionCompatible = std::move(info.versionCompatible);
  return mod;
}

std::optional<ListedMod> ReadModInfo(const Text& folder, const Text& key, LuaSandbox& sandbox) {
  const Text path = folder + "\\modinfo.lua";
  ModInfoFile file = ReadModInfoFile(path, key, sandbox, true);
  if (file.read != FileRead::Read || !file.info.loadError.empty()) return std::nullopt;
  std::vector<ModOption> options = std::move(file.info.options);
  std::optional<ListedMod> mod = RowOf(std::move(file.info), key, folder, path);
  if (mod) {
    mod->options = std::move(options);
    mod->optionsRead = true;
  }
  return mod;
}

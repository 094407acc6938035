#include "mods/mod_row_cells.h"

#include "mods/mod_dependencies.h"
#include "platform/user_paths.h"

namespace {

Text Version(const Text& version, CellWords words) {
  if (!version.empty()) return version;
  return words == CellWords::Window ? Text("无") : Text("-");
}

Text ServerCopyCell(const ListedMod& mod, const std::optional<ServerCopy>& copy, CellWords words) {
  const bool window = words == CellWords::Window;
  if (!copy) return window ? "…" : "unknown";
  const Text server = Version(copy->serverVersion, words);
  const Text client = Version(copy->clientVersion, words);
  const Text both =
      window ? "（服务器 " + server + "，本机 " + client + "）" : " " + server + " " + client;
  switch (copy->state) {
    case ServerCopyState::Absent:
      return window ? "没有" : "absent";
    case ServerCopyState::Same:
      return window ? "相同" : "same";
    case ServerCopyState::ServerDownloads:
      return window ? "服务器启动时下载" : "server downloads it";
    case ServerCopyState::FilesDiffer:
      return window ? "文件不同（版本 " + client + "）" : "files differ " + client;
    case ServerCopyState::Compatible:
      return window ? "版本兼容" + both : "compatible" + both;
    case ServerCopyState::Older:
      break;
  }
  if (!window) return "older" + both;
  return "版本不同" + both + (StopsPlayersJoining(mod, *copy) ? "，玩家无法加入" : "");
}

}  // namespace

ModRowCells RowCells(int number, const ListedMod& mod, const std::optional<ServerCopy>& copy,
                     CellWords words) {
  const bool window = words == CellWords::Window;
  ModRowCells cells;
  cells.number = IntToText(number);
  cells.name = mod.name;
  switch (mod.kind) {
    case ModKind::AllClients:
      cells.kind = window ? "所有人" : "all-clients";
      break;
    case ModKind::ServerOnly:
      cells.kind = window ? "仅服务器" : "server-only";
      break;
    case ModKind::ClientOnly:
      cells.kind = window ? "仅客户端" : "client-only";
      break;
  }
  if (!mod.refusal.empty()) cells.kind = window ? "无法加载：" + mod.refusal : Text("refused");
  cells.serverCopy = ServerCopyCell(mod, copy, words);
  cells.path = platform::UserPath(mod.modinfoPath);
  return cells;
}

Text RowNote(const ListedMod& mod, const std::vector<ListedMod>& mods) {
  std::vector<Text> lines;
  if (!mod.refusal.empty()) {
    lines.push_back("游戏不会加载这个模组：" + mod.refusal + "。它不能勾选。");
  } else if (mod.kind == ModKind::ClientOnly) {
    lines.push_back(
        "它同时声明了 client_only_mod 和 all_clients_require_mod，游戏把它当作仅客户端模组："
        "服务器不会运行它。");
  }
  Text missing;
  for (const ModDependency& dependency : mod.dependencies) {
    if (InstalledDependency(mods, dependency)) continue;
    missing += (missing.empty() ? "" : "、") + DependencyLabel(dependency);
  }
  if (!missing.empty()) lines.push_back("它需要的模组没有安装：" + missing + "。");
  if (!mod.dependencyProblem.empty()) {
    lines.push_back("它的 mod_dependencies 无法读取：" + mod.dependencyProblem + "。");
  }
  Text note;
  for (const Text& line : lines) note += (note.empty() ? "" : "\n") + line;
  return note;
}

#include "mods/mod_row_cells.h"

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

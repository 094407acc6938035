// The server's copy of each mod beside the client's, and what a row shows of it.
#include "mods/server_copy.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "mods/mod_reader.h"
#include "mods/mod_row_cells.h"
#include "tests/support/copy_folder.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

ListedMod Mod(const Text& key, const Text& folder, const Text& version, ModKind kind) {
  ListedMod mod;
  mod.key = key;
  mod.name = key;
  mod.folder = folder;
  mod.modinfoPath = folder + "\\modinfo.lua";
  mod.kind = kind;
  mod.version = version;
  return mod;
}

void WriteModFolder(const Text& folder, const std::string& version, const std::string& script) {
  WriteTestFile(folder + "\\modinfo.lua",
                "name = \"M\" version = \"" + version + "\" all_clients_require_mod = true\n");
  WriteTestFile(folder + "\\scripts\\main.lua", script);
}

TEST(ServerCopyTest, AbsentSameOlderAndChangedFiles) {
  TempFolder temp;
  const Text client = temp / "client\\mods";
  const Text server = temp / "server\\mods";
  for (const char* key : {"absent", "same", "older", "changed", "server-only-older"}) {
    WriteModFolder(client + "\\" + key, "1.3", "return 1\n");
  }
  // Copied as a generation copies: bytes and times kept.
  for (const char* key : {"same", "changed"}) {
    ASSERT_TRUE(CopyFolder(client + "\\" + key, server + "\\" + key));
  }
  WriteModFolder(server + "\\older", "1.2", "return 1\n");
  WriteModFolder(server + "\\server-only-older", "1.2", "return 1\n");
  // The same version, one file of other bytes.
  WriteTestFile(server + "\\changed\\scripts\\main.lua", "return 2\n");

  const std::vector<ListedMod> mods = {
      Mod("absent", client + "\\absent", "1.3", ModKind::AllClients),
      Mod("same", client + "\\same", "1.3", ModKind::AllClients),
      Mod("older", client + "\\older", "1.3", ModKind::AllClients),
      Mod("changed", client + "\\changed", "1.3", ModKind::AllClients),
      Mod("server-only-older", client + "\\server-only-older", "1.3", ModKind::ServerOnly),
  };
  std::vector<size_t> reported;
  const std::vector<ServerCopy> copies =
      CompareServerCopies(mods, server, TestReader(),
                          [&](size_t index, const ServerCopy&) { reported.push_back(index); });
  const std::vector<ServerCopy> expected = {
      {ServerCopyState::Absent, "", ""},          {ServerCopyState::Same, "1.3", "1.3"},
      {ServerCopyState::Different, "1.2", "1.3"}, {ServerCopyState::Different, "1.3", "1.3"},
      {ServerCopyState::Different, "1.2", "1.3"},
  };
  EXPECT_EQ(copies, expected);
  EXPECT_EQ(reported, (std::vector<size_t>{0, 1, 2, 3, 4})) << "each once, in list order";

  // What stops players joining: a mod every player needs whose copy differs.
  const bool stops[] = {false, false, true, true, false};
  for (size_t i = 0; i < mods.size(); ++i) {
    EXPECT_EQ(StopsPlayersJoining(mods[i], copies[i]), stops[i]) << mods[i].key;
  }
}

TEST(ModRowCellsTest, WindowAndCommandLineWords) {
  const ListedMod allClients =
      Mod("workshop-1", "D:\\mods\\workshop-1", "1.3", ModKind::AllClients);
  const ListedMod serverOnly = Mod("quick-pick", "D:\\mods\\quick-pick", "2", ModKind::ServerOnly);
  const struct {
    const ListedMod* mod;
    std::optional<ServerCopy> copy;
    Text kindWindow, copyWindow, kindLine, copyLine;
  } cases[] = {
      {&allClients, std::nullopt, "所有人", "…", "all-clients", "unknown"},
      {&allClients, ServerCopy{ServerCopyState::Absent, "", ""}, "所有人", "没有", "all-clients",
       "absent"},
      {&allClients, ServerCopy{ServerCopyState::Same, "1.3", "1.3"}, "所有人", "相同",
       "all-clients", "same"},
      {&allClients, ServerCopy{ServerCopyState::Different, "1.2", "1.3"}, "所有人",
       "版本不同（服务器 1.2，本机 1.3），玩家无法加入", "all-clients", "different 1.2 1.3"},
      {&allClients, ServerCopy{ServerCopyState::Different, "1.3", "1.3"}, "所有人",
       "文件不同（版本 1.3），玩家无法加入", "all-clients", "different 1.3 1.3"},
      {&serverOnly, ServerCopy{ServerCopyState::Different, "", "2"}, "仅服务器",
       "版本不同（服务器 无，本机 2）", "server-only", "different - 2"},
  };
  for (const auto& c : cases) {
    const ModRowCells window = RowCells(7, *c.mod, c.copy, CellWords::Window);
    const ModRowCells line = RowCells(7, *c.mod, c.copy, CellWords::CommandLine);
    for (const ModRowCells* cells : {&window, &line}) {
      EXPECT_EQ(cells->number, "7");
      EXPECT_EQ(cells->name, c.mod->name);
    }
    EXPECT_EQ(window.kind, c.kindWindow);
    EXPECT_EQ(window.serverCopy, c.copyWindow);
    EXPECT_EQ(line.kind, c.kindLine);
    EXPECT_EQ(line.serverCopy, c.copyLine);
  }
}

}  // namespace

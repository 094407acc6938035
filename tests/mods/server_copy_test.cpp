// The server's copy of each mod beside the client's, and what a row shows of it.
#include "mods/server_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "mods/mod_reader.h"
#include "mods/mod_row_cells.h"
#include "mods/mod_scan.h"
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

// A mod folder; versionCompatible is Lua source (empty: none).
void WriteModFolder(const Text& folder, const std::string& version,
                    const std::string& versionCompatible, bool allClients,
                    const std::string& script) {
  WriteTestFile(
      folder + "\\modinfo.lua",
      "name = \"M\" version = \"" + version +
          "\" all_clients_require_mod = " + (allClients ? "true" : "false") +
          (versionCompatible.empty() ? "" : " version_compatible = " + versionCompatible) + "\n");
  WriteTestFile(folder + "\\scripts\\main.lua", script);
}

// Where a server copy lies.
enum class Place { Mods, UgcMaster, UgcCaves };

struct Copy {
  Place place;
  std::string version;  // empty: the client's copy itself, as a generation copies it
  std::string versionCompatible;
  std::string script;
};

Copy At(Place place, std::string version = "", std::string versionCompatible = "",
        std::string script = "return 1\n") {
  return {place, std::move(version), std::move(versionCompatible), std::move(script)};
}

struct CopyCase {
  Text key;
  std::string version;
  std::string versionCompatible;
  bool allClients;
  std::vector<Copy> copies;
  ServerCopy expected;
  bool stopsJoining;
};

TEST(ServerCopyTest, EveryCopyTheServerMayLoadIsComparedAsTheGameComparesVersions) {
  TempFolder temp;
  const Text client = temp / "client\\mods";
  const Text root = temp / "server";
  const std::vector<CopyCase> cases = {
      {"absent", "1.3", "", true, {}, {ServerCopyState::Absent, "", ""}, false},
      {"same",
       "1.3",
       "",
       true,
       {At(Place::Mods, "")},
       {ServerCopyState::Same, "1.3", "1.3"},
       false},
      {"older",
       "1.3",
       "",
       true,
       {At(Place::Mods, "1.2")},
       {ServerCopyState::Older, "1.2", "1.3"},
       true},
      {"server-only-older",
       "1.3",
       "",
       false,
       {At(Place::Mods, "1.2")},
       {ServerCopyState::Older, "1.2", "1.3"},
       false},
      {"client-newer-accepts",
       "1.3",
       "\"1.2\"",
       true,
       {At(Place::Mods, "1.2")},
       {ServerCopyState::Compatible, "1.2", "1.3"},
       false},
      {"client-newer-refuses",
       "1.3",
       "\"1.2.5\"",
       true,
       {At(Place::Mods, "1.2")},
       {ServerCopyState::Older, "1.2", "1.3"},
       true},
      {"server-newer-accepts",
       "1.3",
       "",
       true,
       {At(Place::Mods, "1.4", "\" 1.3 \"")},
       {ServerCopyState::Compatible, "1.4", "1.3"},
       false},
      {"server-newer-refuses",
       "1.3",
       "",
       true,
       {At(Place::Mods, "1.4", "\"1.3.1\"")},
       {ServerCopyState::Older, "1.4", "1.3"},
       true},
      // Only a string counts; a number leaves the version itself.
      {"number-compatible",
       "1.3",
       "",
       true,
       {At(Place::Mods, "1.4", "1.3")},
       {ServerCopyState::Older, "1.4", "1.3"},
       true},
      // The game trims and lowers versions: the same version, other bytes in modinfo.lua.
      {"case",
       "V1.3",
       "",
       true,
       {At(Place::Mods, "v1.3 ")},
       {ServerCopyState::FilesDiffer, "v1.3 ", "V1.3"},
       false},
      {"files",
       "1.3",
       "",
       true,
       {At(Place::Mods, "1.3", "", "return 2\n")},
       {ServerCopyState::FilesDiffer, "1.3", "1.3"},
       false},
      {"workshop-7",
       "1.3",
       "",
       true,
       {At(Place::UgcCaves, "1.2")},
       {ServerCopyState::Older, "1.2", "1.3"},
       true},
      {"workshop-8",
       "1.3",
       "",
       true,
       {At(Place::Mods, ""), At(Place::UgcMaster, "1.2")},
       {ServerCopyState::Older, "1.2", "1.3"},
       true},
      {"workshop-9", "1.3", "", true, {}, {ServerCopyState::ServerDownloads, "", ""}, false},
      {"workshop-10",
       "1.3",
       "",
       true,
       {At(Place::UgcMaster, "")},
       {ServerCopyState::Same, "1.3", "1.3"},
       false},
      // A folder named like a listed id is no Workshop mod.
      {"9", "1.3", "", true, {}, {ServerCopyState::Absent, "", ""}, false},
  };
  for (const CopyCase& c : cases) {
    WriteModFolder(client + "\\" + c.key, c.version, c.versionCompatible, c.allClients,
                   "return 1\n");
    for (const Copy& copy : c.copies) {
      const Text id = c.key.substr(c.key.find('-') + 1);
      const Text folder = copy.place == Place::Mods ? root + "\\mods\\" + c.key
                          : copy.place == Place::UgcMaster
                              ? root + "\\ugc_mods\\MyDediServer\\Master\\content\\322330\\" + id
                              : root + "\\ugc_mods\\MyDediServer\\Caves\\content\\322330\\" + id;
      if (copy.version.empty()) {
        // Copied as a generation copies: bytes and times kept.
        ASSERT_TRUE(CopyFolder(client + "\\" + c.key, folder));
      } else {
        WriteModFolder(folder, copy.version, copy.versionCompatible, c.allClients, copy.script);
      }
    }
  }
  // The client's rows as the scan reads them, version_compatible included, in the cases' order.
  const std::vector<ListedMod> scanned = ScanMods({ModSource{client, false}}, TestReader()).mods;
  std::vector<ListedMod> mods;
  for (const CopyCase& c : cases) {
    const auto mod = std::find_if(scanned.begin(), scanned.end(),
                                  [&](const ListedMod& listed) { return listed.key == c.key; });
    ASSERT_NE(mod, scanned.end()) << c.key;
    mods.push_back(*mod);
  }
  std::vector<size_t> reported;
  const std::vector<ServerCopy> copies =
      CompareServerCopies(mods, {root, {"9", "10", "11"}}, TestReader(),
                          [&](size_t index, const ServerCopy&) { reported.push_back(index); });
  ASSERT_EQ(copies.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(copies[i], cases[i].expected) << cases[i].key;
    EXPECT_EQ(StopsPlayersJoining(mods[i], copies[i]), cases[i].stopsJoining) << cases[i].key;
    EXPECT_EQ(reported.size() > i ? reported[i] : cases.size(), i) << "each once, in list order";
  }
  EXPECT_EQ(reported.size(), cases.size());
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
      {&allClients, ServerCopy{ServerCopyState::Older, "1.2", "1.3"}, "所有人",
       "版本不同（服务器 1.2，本机 1.3），玩家无法加入", "all-clients", "older 1.2 1.3"},
      {&allClients, ServerCopy{ServerCopyState::Compatible, "1.2", "1.3"}, "所有人",
       "版本兼容（服务器 1.2，本机 1.3）", "all-clients", "compatible 1.2 1.3"},
      {&allClients, ServerCopy{ServerCopyState::FilesDiffer, "1.3", "1.3"}, "所有人",
       "文件不同（版本 1.3）", "all-clients", "files differ 1.3"},
      {&allClients, ServerCopy{ServerCopyState::ServerDownloads, "", ""}, "所有人",
       "服务器启动时下载", "all-clients", "server downloads it"},
      {&serverOnly, ServerCopy{ServerCopyState::Older, "", "2"}, "仅服务器",
       "版本不同（服务器 无，本机 2）", "server-only", "older - 2"},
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

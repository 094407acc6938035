// Where the mods are found: the client's mods folder and the Workshop content of every Steam
// library, from layouts made in a temporary folder.
#include "mods/mod_sources.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/codepage.h"
#include "mods/mod_scan.h"
#include "mods/steam_libraries.h"
#include "platform/game_folders.h"
#include "platform/user_paths.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

const Text kDst = "Don't Starve Together";

// A path as a libraryfolders.vdf writes it: the system's own form, backslashes escaped.
std::string InVdf(const Text& path) {
  std::string written;
  for (char c : AnsiToUtf8Bytes(platform::UserPath(path)).data) {
    written += c;
    if (c == '\\') written += '\\';
  }
  return written;
}

// The current format, with the keys Steam writes beside the path.
std::string CurrentVdf(const std::vector<Text>& libraries) {
  std::string vdf = "\"libraryfolders\"\n{\n";
  for (size_t i = 0; i < libraries.size(); ++i) {
    vdf +=
        "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + InVdf(libraries[i]) +
        "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"322330\"\t\t\"1\"\n\t\t}\n\t}\n";
  }
  return vdf + "}\n";
}

// The format before 2021: numbered keys whose value is the path.
std::string OldVdf(const std::vector<Text>& libraries) {
  std::string vdf = "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1633000000\"\n";
  for (size_t i = 0; i < libraries.size(); ++i) {
    vdf += "\t\"" + std::to_string(i + 1) + "\"\t\t\"" + InVdf(libraries[i]) + "\"\n";
  }
  return vdf + "}\n";
}

void WriteMod(const Text& folder, const std::string& name) {
  WriteTestFile(folder + "\\modinfo.lua",
                "name = \"" + name + "\"\nall_clients_require_mod = true\n");
}

Text Content(const Text& library) {
  return library + "\\steamapps\\workshop\\content\\322330";
}

TEST(LibrariesInVdfTest, BothFormatsEscapesAndComments) {
  const std::string current =
      "// written by Steam\n\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\Steam "
      "Lib\"\n\t\t\"apps\" { \"1\" \"2\" }\n\t}\n\t\"1\" { \"label\" \"x\" \"path\" "
      "\"E:\\\\Games\\\\\\\"Q\\\"\" }\n}\n";
  const std::string old =
      "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\"1\"\n\t\"ContentStatsID\"\t\"-2\"\n"
      "\t\"1\"\t\"F:\\\\SteamLibrary\"\n\t\"2\"\t\"G:\\\\库\"\n}\n";
#ifdef _WIN32
  EXPECT_EQ(LibrariesInVdf(current), (std::vector<Text>{"D:\\Steam Lib", "E:\\Games\\\"Q\""}));
  EXPECT_EQ(LibrariesInVdf(old), (std::vector<Text>{"F:\\SteamLibrary", "G:\\库"}));
#else
  const std::string linux =
      "\"libraryfolders\" { \"0\" { \"path\" \"/home/ana/.local/share/Steam\" } }";
  EXPECT_EQ(LibrariesInVdf(linux), std::vector<Text>{"\\home\\ana\\.local\\share\\Steam"});
  EXPECT_EQ(LibrariesInVdf(Utf8(u8"\"libraryfolders\" { \"1\" { \"path\" \"/mnt/游戏\" } }")),
            std::vector<Text>{"\\mnt\\游戏"});
#endif
  for (const std::string& broken : {std::string(), std::string("\"libraryfolders\" {"),
                                    std::string("{{{{}}}}"), std::string("\"a\" \"b\" \"c")}) {
    EXPECT_TRUE(LibrariesInVdf(broken).empty()) << broken;
  }
}

// One Steam layout: what is made, which client and Steam roots are given, and the rows then
// listed: each key with the folder its modinfo.lua was read from.
struct Layout {
  const char* what;
  Text clientRoot;
  std::vector<Text> steamRoots;
  std::vector<std::pair<Text, Text>> rows;  // key, folder
};

TEST(ModSourcesTest, SteamLayouts) {
  TempFolder temp;
  const Text library = temp / "SteamLibrary";
  const Text steam = temp / "Steam";
  const Text second = temp / "Second Library";
  const Text third = temp / "Third";
  const Text wegame = temp / "WeGame\\dst";
  // The client inside a library, with a mod of its own and two in the Workshop.
  const Text client = library + "\\steamapps\\common\\" + kDst;
  WriteMod(client + "\\mods\\old-mod", "Old");
  WriteMod(Content(library) + "\\111", "One");
  WriteMod(Content(library) + "\\222", "Two");
  // A Workshop folder without modinfo.lua, and one that is no Workshop id.
  MakeTestFolders(Content(library) + "\\333\\scripts");
  WriteMod(Content(library) + "\\not-an-id", "Nothing");
  // Steam's own folder lists the second library in the current format, the third in the old.
  WriteTestFile(steam + "\\steamapps\\libraryfolders.vdf", CurrentVdf({steam, second}));
  WriteTestFile(steam + "\\config\\libraryfolders.vdf", OldVdf({third}));
  WriteMod(Content(steam) + "\\444", "Four");
  WriteMod(Content(second) + "\\555", "Five");
  WriteMod(Content(third) + "\\666", "Six");
  // A mod both hand-installed and in the Workshop: one row, the Workshop's.
  WriteMod(client + "\\mods\\workshop-222", "Two, old copy");
  // WeGame's client, with its own mods only.
  WriteMod(wegame + "\\mods\\workshop-777", "Seven");

  const Layout layouts[] = {
      {"client root inside a library, no Steam root",
       client,
       {},
       {{"old-mod", client + "\\mods\\old-mod"},
        {"workshop-111", Content(library) + "\\111"},
        {"workshop-222", Content(library) + "\\222"}}},
      {"the Steam root's libraries in both formats",
       client,
       {steam, temp / "no Steam here"},
       {{"old-mod", client + "\\mods\\old-mod"},
        {"workshop-444", Content(steam) + "\\444"},
        {"workshop-555", Content(second) + "\\555"},
        {"workshop-666", Content(third) + "\\666"},
        {"workshop-111", Content(library) + "\\111"},
        {"workshop-222", Content(library) + "\\222"}}},
      {"a Steam root given twice counts once",
       steam + "\\steamapps\\common\\" + kDst,
       {steam, steam},
       {{"workshop-444", Content(steam) + "\\444"},
        {"workshop-555", Content(second) + "\\555"},
        {"workshop-666", Content(third) + "\\666"}}},
      {"WeGame: nothing but its mods folder",
       wegame,
       {},
       {{"workshop-777", wegame + "\\mods\\workshop-777"}}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    const ModScan scan = ScanMods(ModSourcesOf(layout.clientRoot, layout.steamRoots), TestReader());
    std::vector<std::pair<Text, Text>> rows;
    for (const ListedMod& mod : scan.mods) {
      rows.emplace_back(mod.key, mod.folder);
      EXPECT_EQ(mod.modinfoPath, mod.folder + "\\modinfo.lua");
    }
    EXPECT_EQ(rows, layout.rows);
    EXPECT_TRUE(scan.unread.empty());
  }
}

#ifdef _WIN32
// On Windows a WeGame client never takes Steam's Workshop, even when Steam is installed.
TEST(ModSourcesTest, WeGameClientTakesNoWorkshopContent) {
  TempFolder temp;
  WriteMod(Content(temp / "Steam") + "\\111", "One");
  const std::vector<ModSource> sources = ModSourcesOf(temp / "WeGame\\dst", {temp / "Steam"});
  EXPECT_EQ(sources, (std::vector<ModSource>{{temp / "WeGame\\dst\\mods", false}}));
}
#else
// Linux: Steam's own folder and the Flatpak's and the Snap's are found from the home folder.
TEST(ModSourcesTest, LinuxSteamRootsInTheHomeFolder) {
  TempFolder temp;
  ScopedEnvironment environment;
  environment.SetFolder("HOME", temp / "home");
  MakeTestFolders(temp / "home");
  const std::vector<Text> roots = platform::SteamRoots();
  for (const char* place :
       {".local\\share\\Steam", ".steam\\steam", ".steam\\root", ".steam\\debian-installation",
        ".var\\app\\com.valvesoftware.Steam\\.local\\share\\Steam",
        "snap\\steam\\common\\.local\\share\\Steam"}) {
    EXPECT_NE(std::find(roots.begin(), roots.end(), temp / ("home\\" + Text(place))), roots.end())
        << place;
  }
  const Text flatpak = temp / "home\\.var\\app\\com.valvesoftware.Steam\\.local\\share\\Steam";
  const Text snap = temp / "home\\snap\\steam\\common\\.local\\share\\Steam";
  WriteMod(Content(flatpak) + "\\111", "Flatpak");
  WriteMod(Content(snap) + "\\222", "Snap");
  const ModScan scan = ScanMods(ModSourcesOf(temp / "client", roots), TestReader());
  std::vector<Text> keys;
  for (const ListedMod& mod : scan.mods) keys.push_back(mod.key);
  EXPECT_EQ(keys, (std::vector<Text>{"workshop-111", "workshop-222"}));
}
#endif

TEST(SteamLibraryOfTest, TheLibraryThatHoldsTheClient) {
  const std::pair<Text, Text> cases[] = {
      {"D:\\SteamLibrary\\steamapps\\common\\Don't Starve Together", "D:\\SteamLibrary"},
      {"D:\\SteamLibrary\\SteamApps\\common\\Don't Starve Together\\", "D:\\SteamLibrary"},
      {"C:\\Program Files (x86)\\Steam\\steamapps\\common\\饥荒联机版",
       "C:\\Program Files (x86)\\Steam"},
      {"D:\\WeGame\\rail_apps\\饥荒联机版(2000004)", ""},
      {"D:\\steamapps\\common", ""},
      {"D:\\Lib\\steamapps\\common\\dst\\bin", ""},
      {"\\steamapps\\common\\dst", ""},
      // 運 is DF 5C: its second byte is no separator.
      {"D:\\運steamapps\\common\\dst", ""},
  };
  for (const auto& [root, library] : cases)
    EXPECT_EQ(platform::SteamLibraryOf(root), library) << root;
}

TEST(VisitedBeforeTest, AsNtfsListsNames) {
  std::vector<Text> names = {"b", "B", "a", "運", "誠", "mod錦", "_x", "Z"};
  std::sort(names.begin(), names.end(), VisitedBefore);
  // UTF-16 code units with ASCII letters folded; equal names by their bytes.
  EXPECT_EQ(names, (std::vector<Text>{"a", "B", "b", "mod錦", "Z", "_x", "誠", "運"}));
}

}  // namespace

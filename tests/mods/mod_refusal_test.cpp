// What the game makes of a modinfo.lua before it loads the mod: a mod declaring both flags is
// client-only to it, and one with an api_version newer than the game's, or at the game's own
// without a required field, is refused. An older or missing api_version only earns a warning.
#include <gtest/gtest.h>

#include <vector>

#include "mods/mod_row_cells.h"
#include "mods/mod_scan.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

const std::string kFields =
    "name = \"N\" description = \"D\" author = \"A\" version = \"1\" "
    "all_clients_require_mod = true ";

struct RefusalCase {
  const char* folder;
  std::string modinfo;
  Text kindWindow;
  Text kindLine;
  Text refusal;
};

const std::vector<RefusalCase> kCases = {
    {"a-complete", kFields + "api_version = 10", "所有人", "all-clients", ""},
    {"b-both-flags", kFields + "api_version = 10 client_only_mod = true", "仅客户端", "client-only",
     ""},
    {"c-no-version",
     "name = \"N\" description = \"D\" author = \"A\" api_version = 10 "
     "all_clients_require_mod = true",
     "无法加载：缺少 version", "refused", "缺少 version"},
    {"d-no-description-author",
     "name = \"N\" version = \"1\" api_version = 10 "
     "all_clients_require_mod = true",
     "无法加载：缺少 description、author", "refused", "缺少 description、author"},
    {"e-newer", kFields + "api_version = 11", "无法加载：api_version 11 比游戏新", "refused",
     "api_version 11 比游戏新"},
    {"f-dst-newer", kFields + "api_version = 6 api_version_dst = 11",
     "无法加载：api_version 11 比游戏新", "refused", "api_version 11 比游戏新"},
    {"g-dst-current", kFields + "api_version = 11 api_version_dst = 10", "所有人", "all-clients",
     ""},
    {"h-old-api", "all_clients_require_mod = true api_version = 6", "所有人", "all-clients", ""},
    {"i-no-api", "name = \"N\" all_clients_require_mod = true", "所有人", "all-clients", ""},
    {"j-text-api", kFields + "api_version = \"10\"", "无法加载：api_version 不是数字", "refused",
     "api_version 不是数字"},
};

TEST(ModRefusalTest, KindsAndRefusalsAsTheGameSeesThem) {
  TempFolder temp;
  for (const RefusalCase& c : kCases) {
    WriteTestFile(temp / ("mods\\" + Text(c.folder) + "\\modinfo.lua"), Utf8(c.modinfo));
  }
  const std::vector<ListedMod> mods =
      ScanMods({ModSource{temp / "mods", false}}, TestReader()).mods;
  ASSERT_EQ(mods.size(), kCases.size()) << "every one stays listed";
  for (size_t i = 0; i < kCases.size(); ++i) {
    const RefusalCase& c = kCases[i];
    SCOPED_TRACE(c.folder);
    ASSERT_EQ(mods[i].key, c.folder);
    EXPECT_EQ(mods[i].refusal, c.refusal);
    EXPECT_EQ(RowCells(1, mods[i], std::nullopt, CellWords::Window).kind, c.kindWindow);
    EXPECT_EQ(RowCells(1, mods[i], std::nullopt, CellWords::CommandLine).kind, c.kindLine);
  }
}

}  // namespace

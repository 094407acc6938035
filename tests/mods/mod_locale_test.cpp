// Mods see the locale code of the client's edition for Simplified Chinese: "zh" for the Steam
// edition, "zhr" for WeGame's. Many modinfo.lua files test it to choose their texts.
#include <gtest/gtest.h>

#include <vector>

#include "mods/mod_scan.h"
#include "mods/mod_sources.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

// Its name compares the locale, its option's label goes through ChooseTranslationTable.
const std::string kModInfo = Utf8(
    u8"name = locale == \"zh\" and \"中文名\" or locale == \"zhr\" and \"WeGame 名\" or "
    u8"\"English\"\n"
    u8"all_clients_require_mod = true\n"
    u8"configuration_options = {{name = \"lang\", label = ChooseTranslationTable({\"Language\", "
    u8"zh = \"语言\", zhr = \"WeGame 语言\"}), options = {{description = \"x\", data = 1}}, "
    u8"default = 1}}\n");

TEST(ModLocaleTest, EachEditionsLocaleChoosesTheModsTexts) {
  TempFolder temp;
  WriteTestFile(temp / "client\\mods\\workshop-1\\modinfo.lua", kModInfo);
  const struct {
    const char* what;
    Text locale;
    Text name;
    Text label;
  } cases[] = {{"Steam", kSteamLocale, "中文名", "语言"},
               {"WeGame", kWeGameLocale, "WeGame 名", "WeGame 语言"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const ModScan scan =
        ScanMods({ModSource{temp / "client\\mods", false, each.locale}}, TestReader());
    ASSERT_EQ(scan.mods.size(), 1u);
    ListedMod mod = scan.mods[0];
    EXPECT_EQ(mod.name, each.name);
    EXPECT_FALSE(ReadModOptions(mod, TestReader()));
    ASSERT_EQ(mod.options.size(), 1u);
    EXPECT_EQ(mod.options[0].label, each.label);
  }
}

// The client root decides, as it decides where the server's clusters lie.
TEST(ModLocaleTest, TheClientsEditionGivesTheLocale) {
  TempFolder temp;
  const Text steamClient = temp / "library\\steamapps\\common\\Don't Starve Together";
  const Text otherClient = temp / "WeGameApps\\饥荒联机版";
  MakeTestFolders(steamClient + "\\mods");
  MakeTestFolders(otherClient + "\\mods");
  EXPECT_EQ(ModLocaleOf(steamClient), "zh");
  EXPECT_EQ(ModSourcesOf(steamClient, {})[0].locale, "zh");
#ifdef _WIN32
  EXPECT_EQ(ModLocaleOf(otherClient), "zhr");
#else
  // Every Linux client is the Steam edition's.
  EXPECT_EQ(ModLocaleOf(otherClient), "zh");
#endif
  EXPECT_EQ(ModSourcesOf(otherClient, {})[0].locale, ModLocaleOf(otherClient));
}

}  // namespace

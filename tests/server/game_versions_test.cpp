// The builds of the game and its server from their version.txt, and the word when the server is
// behind.
#include "server/game_versions.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

TEST(GameVersionsTest, TheBuildIsTheNumberInVersionTxt) {
  TempFolder root;
  EXPECT_EQ(GameBuild(root.Path()), std::nullopt) << "no version.txt is no error";
  const struct {
    const char* bytes;
    std::optional<long long> build;
  } cases[] = {
      {"638228\n", 638228},      {"  638228 \r\n", 638228},
      {"", std::nullopt},        {"abc", std::nullopt},
      {"638228x", std::nullopt}, {"638228 7", std::nullopt},
      {"\n\n", std::nullopt},    {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    WriteTestFile(root / "version.txt", c.bytes);
    EXPECT_EQ(GameBuild(root.Path()), c.build) << c.bytes;
  }
}

TEST(GameVersionsTest, AnOlderServerIsSaidWithBothBuildsAndHowToUpdate) {
  TempFolder temp;
  const Text client = temp / "client";
  const Text server = temp / "server";
  WriteTestFile(client + "\\version.txt", "638228\n");
  WriteTestFile(server + "\\version.txt", "620001\n");
  const Text said = OlderServerText(client, server);
  EXPECT_NE(said.find("620001"), Text::npos) << said;
  EXPECT_NE(said.find("638228"), Text::npos) << said;
  EXPECT_NE(said.find("app_update 343050 validate"), Text::npos) << said;
  for (const char* serverBuild : {"638228\n", "640000\n", "not a build"}) {
    WriteTestFile(server + "\\version.txt", serverBuild);
    EXPECT_EQ(OlderServerText(client, server), "") << serverBuild;
  }
  EXPECT_EQ(OlderServerText(client, temp / "nowhere"), "");
}

}  // namespace

// The world's values in a generation: each shard's worldgenoverride.lua in both cluster folders
// with what the form sets over what the owner wrote, and an owner's world file that cannot be read
// stopping the generation with nothing written.
#include <gtest/gtest.h>

#include "cluster/generate.h"
#include "tests/support/test_support.h"
#include "tests/world/world_fixture.h"

namespace {

const std::vector<std::string> kFrequency = {"never", "default", "often"};

class WorldGenerationTest : public ::testing::Test {
 protected:
  GenerateRequest Request() const {
    GenerateRequest request;
    request.form.clusterToken = "pds-g^token";
    request.form.clusterName = "world";
    request.form.maxPlayers = 6;
    request.clientRoot = temp_ / "client";
    request.serverRoot = temp_ / "server";
    request.runFolder = temp_ / "run";
    request.clusterKey = "abcdefghijklmn";
    request.serverCluster = ServerCopy();
    request.worldOptions.master = {
        Option("spiders", WorldOptionKind::Worldgen, "default", kFrequency),
        Option("autumn", WorldOptionKind::Settings, "default", {"short", "default", "long"}),
    };
    request.worldOptions.caves = {
        Option("spiders", WorldOptionKind::Worldgen, "default", kFrequency),
        Option("weather", WorldOptionKind::Settings, "never", kFrequency),
    };
    return request;
  }
  Text Local() const { return temp_ / "run\\MyDediServer"; }
  Text ServerCopy() const { return temp_ / "documents\\MyDediServer"; }

  TempFolder temp_;
};

TEST_F(WorldGenerationTest, EachShardGetsWhatDiffersOverTheOwnersFileInBothCopies) {
  // The owner's Master file in the server's copy: a key and an override of their own, the
  // overrides on; its leveldataoverride.lua makes spiders rare.
  WriteTestFile(ServerCopy() + "\\Master\\worldgenoverride.lua",
                "-- mine\nreturn { override_enabled = true, random_set_pieces = {},\n"
                "  overrides = { custom_option = 3, autumn = \"long\" } }\n");
  WriteTestFile(ServerCopy() + "\\Master\\leveldataoverride.lua",
                "return { id = \"SURVIVAL_TOGETHER\", overrides = { spiders = \"never\" } }\n");
  GenerateRequest request = Request();
  // Spiders as the default differ from the level's; autumn as its default is dropped; the caves'
  // weather at the location's default is left out.
  request.form.masterWorld =
      Strings({{"spiders", Str("default")}, {"autumn", Str("default")}, {"unknown", Str("x")}});
  request.form.cavesWorld = Strings({{"spiders", Str("often")}, {"weather", Str("never")}});
  const GenerateReport report = Generate(request);
  ASSERT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten)
      << (report.failedItems.empty() ? "" : Utf8(report.failedItems[0].path)) << " "
      << (report.failedItems.empty() ? -1 : static_cast<int>(report.failedItems[0].fault.Which()));

  // Edited in place: the comment and the owner's layout stay.
  EXPECT_EQ(ReadTestFile(ServerCopy() + "\\Master\\worldgenoverride.lua"),
            "-- mine\nreturn { override_enabled = true, random_set_pieces = {},\n"
            "  overrides = { custom_option = 3, spiders = \"default\" } }\n");
  // The local copy has no owner's files: Master has nothing that differs from the defaults.
  EXPECT_FALSE(TestPathExists(Local() + "\\Master\\worldgenoverride.lua"));
  const std::string caves =
      "return {\n"
      "    override_enabled = true,\n"
      "    preset = \"DST_CAVE\",\n"
      "    overrides = {\n"
      "        spiders = \"often\",\n"
      "    },\n"
      "}\n";
  EXPECT_EQ(ReadTestFile(Local() + "\\Caves\\worldgenoverride.lua"), caves);
  EXPECT_EQ(ReadTestFile(ServerCopy() + "\\Caves\\worldgenoverride.lua"), caves);
  EXPECT_EQ(ReadTestFile(ServerCopy() + "\\Master\\leveldataoverride.lua"),
            "return { id = \"SURVIVAL_TOGETHER\", overrides = { spiders = \"never\" } }\n");
}

TEST_F(WorldGenerationTest, AWorldFileTheGameCannotReadStopsTheGenerationWithNothingWritten) {
  for (const char* file : {"Caves\\worldgenoverride.lua", "Master\\leveldataoverride.lua"}) {
    SCOPED_TRACE(file);
    const Text broken = ServerCopy() + "\\" + file;
    WriteTestFile(broken, "return { overrides = { spiders = ");
    const GenerateReport report = Generate(Request());
    EXPECT_EQ(report.outcome, GenerateOutcome::UnreadableFile);
    ASSERT_TRUE(report.unreadable.has_value());
    EXPECT_EQ(report.unreadable->path, broken);
    EXPECT_FALSE(TestPathExists(Local() + "\\cluster.ini"));
    EXPECT_FALSE(TestPathExists(ServerCopy() + "\\cluster.ini"));
    RemoveTestTree(broken);
  }
}

}  // namespace

// The world's values in a generation: each shard's worldgenoverride.lua in both cluster folders
// with what the form sets over what the owner wrote, and an owner's world file that cannot be read
// stopping the generation with nothing written.
#include <gtest/gtest.h>

#include "cluster/generate.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"
#include "tests/world/world_fixture.h"

namespace {

const std::vector<std::string> kFrequency = {"never", "default", "often"};

class WorldGenerationTest : public ::testing::Test {
 protected:
  GenerateRequest Request() const {
    GenerateRequest request;
    request.reader = TestReader();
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

TEST_F(WorldGenerationTest, EachShardGetsWhatTheServerWouldNotApplyInBothCopies) {
  // The server's copy as a running server left it: Master's file rewritten at its last save (the
  // presets split, tabs, no last line end) over the Host's level data, which the presets replace;
  // Caves with the Host's level data alone.
  const std::string serverMaster =
      "return {\n"
      "\toverride_enabled = true,\n"
      "\tworldgen_preset = \"SURVIVAL_TOGETHER\",\n"
      "\tsettings_preset = \"SURVIVAL_TOGETHER\",\n"
      "\toverrides = {\n"
      "\t\tautumn = \"long\",\n"
      "\t\tcustom_option = 3,\n"
      "\t},\n"
      "}";
  WriteTestFile(ServerCopy() + "\\Master\\worldgenoverride.lua", serverMaster);
  WriteTestFile(ServerCopy() + "\\Master\\leveldataoverride.lua",
                "return { id = \"SURVIVAL_TOGETHER\", overrides = { spiders = \"never\" } }\n");
  const std::string cavesLevel =
      "return { id = \"DST_CAVE\", overrides = { spiders = \"often\", weather = \"never\" } }\n";
  WriteTestFile(ServerCopy() + "\\Caves\\leveldataoverride.lua", cavesLevel);
  GenerateRequest request = Request();
  request.worldOptions.presets = {{{"SURVIVAL_TOGETHER", Strings({})}},
                                  {{"SURVIVAL_TOGETHER", Strings({})}}};
  // Autumn back to its default must be written; the level's spiders count for nothing under the
  // presets, so they are written too.
  request.form.masterWorld =
      Strings({{"spiders", Str("never")}, {"autumn", Str("default")}, {"unknown", Str("x")}});
  request.form.cavesWorld = Strings({{"spiders", Str("often")}, {"weather", Str("often")}});
  const GenerateReport report = Generate(request);
  ASSERT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten)
      << (report.failedItems.empty() ? "" : Utf8(report.failedItems[0].path)) << " "
      << (report.failedItems.empty() ? -1 : static_cast<int>(report.failedItems[0].fault.Which()));

  // Edited in place: the server's layout stays.
  EXPECT_EQ(ReadTestFile(ServerCopy() + "\\Master\\worldgenoverride.lua"),
            "return {\n"
            "\toverride_enabled = true,\n"
            "\tworldgen_preset = \"SURVIVAL_TOGETHER\",\n"
            "\tsettings_preset = \"SURVIVAL_TOGETHER\",\n"
            "\toverrides = {\n"
            "\t\tautumn = \"default\",\n"
            "\t\tcustom_option = 3,\n"
            "\t\tspiders = \"never\",\n"
            "\t},\n"
            "}");
  // Over the Host's level data the caves get no preset, which would replace it.
  EXPECT_EQ(ReadTestFile(ServerCopy() + "\\Caves\\worldgenoverride.lua"),
            "return {\n"
            "    override_enabled = true,\n"
            "    overrides = {\n"
            "        weather = \"often\",\n"
            "    },\n"
            "}\n");
  // The local copy has no owner's files: the caves' preset as ever, and what differs from the
  // defaults.
  EXPECT_EQ(ReadTestFile(Local() + "\\Master\\worldgenoverride.lua"),
            "return {\n"
            "    override_enabled = true,\n"
            "    overrides = {\n"
            "        spiders = \"never\",\n"
            "    },\n"
            "}\n");
  EXPECT_EQ(ReadTestFile(Local() + "\\Caves\\worldgenoverride.lua"),
            "return {\n"
            "    override_enabled = true,\n"
            "    preset = \"DST_CAVE\",\n"
            "    overrides = {\n"
            "        spiders = \"often\",\n"
            "        weather = \"often\",\n"
            "    },\n"
            "}\n");
  EXPECT_EQ(ReadTestFile(ServerCopy() + "\\Master\\leveldataoverride.lua"),
            "return { id = \"SURVIVAL_TOGETHER\", overrides = { spiders = \"never\" } }\n");
  EXPECT_EQ(ReadTestFile(ServerCopy() + "\\Caves\\leveldataoverride.lua"), cavesLevel);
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

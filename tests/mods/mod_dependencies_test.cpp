// mod_dependencies as the game reads it, and the mods a tick brings along.
#include "mods/mod_dependencies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mods/mod_scan.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

// Writes one mod folder for each entry of kCases, scans them all, and checks how each mod's
// dependencies are read and which mods a tick then adds. Both tests share that table: the entries
// the first compares one by one are the graph the second walks, where a needs workshop-2,
// workshop-2 needs c, and c needs a again. A changed or added entry can therefore change the
// results of both.
struct DependencyCase {
  Text folder;
  std::string modinfo;
  std::vector<ModDependency> dependencies;
  Text problem;
};

// A key with false names a folder and goes to the second list; one with true gives a mod's name
// and goes to the third. In e-item both the first and the third item name no mod, but the problem
// tells only of the first, and the good item between them is still read.
const std::vector<DependencyCase> kCases = {
    {"a",
     "name = \"A Name\" mod_dependencies = {{workshop = \"workshop-2\"}}",
     {{"workshop-2", {}, {}}},
     ""},
    {"workshop-2", "name = \"B\" mod_dependencies = {{[\"c\"] = false}}", {{"", {"c"}, {}}}, ""},
    // Not installed, and a cycle back to the first.
    {"c",
     "name = \"C\" mod_dependencies = {{workshop = \"workshop-9\", [\"Gone\"] = true}, "
     "{[\"A Name\"] = true, [\"zz\"] = false}}",
     {{"workshop-9", {}, {"Gone"}}, {"", {"zz"}, {"A Name"}}},
     ""},
    {"d-text", "name = \"D\" mod_dependencies = \"workshop-2\"", {}, "mod_dependencies 不是列表"},
    {"e-item",
     "name = \"E\" mod_dependencies = {\"workshop-2\", {workshop = \"workshop-2\"}, 7}",
     {{"workshop-2", {}, {}}},
     "mod_dependencies 的第 1 项没有指明模组"},
    {"f-empty-table",
     "name = \"F\" mod_dependencies = {{workshop = 12}}",
     {},
     "mod_dependencies 的第 1 项没有指明模组"},
    // The game reads none for a mod it takes as client-only.
    {"g-client",
     "name = \"G\" client_only_mod = true mod_dependencies = {{workshop = \"workshop-2\"}}",
     {},
     ""},
};

class ModDependenciesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const DependencyCase& c : kCases) {
      WriteTestFile(temp_ / ("mods\\" + c.folder + "\\modinfo.lua"),
                    c.modinfo + "\nall_clients_require_mod = true\n");
    }
    // The fixture is built anew for each test, so each one scans its own folder.
    mods_ = ScanMods({ModSource{temp_ / "mods", false}}, TestReader()).mods;
  }

  // The reference points into mods_ and holds only while that vector is unchanged.
  const ListedMod& Mod(const Text& key) const {
    const auto found = std::find_if(mods_.begin(), mods_.end(),
                                    [&](const ListedMod& mod) { return mod.key == key; });
    EXPECT_NE(found, mods_.end()) << key;
    return *found;
  }

  TempFolder temp_;
  std::vector<ListedMod> mods_;
};

TEST_F(ModDependenciesTest, EachShapeIsReadOrNamedAsAProblem) {
  // Compared first, so that a folder missing from the scan shows before any is looked up.
  ASSERT_EQ(mods_.size(), kCases.size());
  for (const DependencyCase& c : kCases) {
    SCOPED_TRACE(c.folder);
    const ListedMod& mod = Mod(c.folder);
    EXPECT_EQ(mod.dependencies, c.dependencies);
    EXPECT_EQ(mod.dependencyProblem, c.problem);
  }
}

TEST_F(ModDependenciesTest, ATickBringsItsInstalledDependenciesAndACycleEnds) {
  const struct {
    std::vector<Text> ticked;
    std::vector<Text> after;
    std::vector<Text> added;
    std::vector<Text> missing;
  } cases[] = {
      {{"a"}, {"a", "workshop-2", "c"}, {"workshop-2", "c"}, {"C：workshop-9"}},
      {{"c"}, {"c", "a", "workshop-2"}, {"a", "workshop-2"}, {"C：workshop-9"}},
      {{"workshop-2", "a"}, {"workshop-2", "a", "c"}, {"c"}, {"C：workshop-9"}},
      {{"d-text", "g-client"}, {"d-text", "g-client"}, {}, {}},
  };
  for (const auto& c : cases) {
    // A copy, since TickDependencies appends to the list it is given. From {a} it adds workshop-2,
    // then c; c asks for "A Name", which is a and already ticked, so the walk ends. Of c's other
    // item neither workshop-9 nor "Gone" is installed, so it is reported under c's name. The
    // absent zz is not, because "A Name" satisfies the same item.
    std::vector<Text> keys = c.ticked;
    const TickedWithDependencies result = TickDependencies(mods_, keys);
    EXPECT_EQ(keys, c.after) << c.ticked[0];
    EXPECT_EQ(result.added, c.added) << c.ticked[0];
    EXPECT_EQ(result.missing, c.missing) << c.ticked[0];
  }
}

}  // namespace

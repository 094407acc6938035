#include "tests/support/expected_cluster.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

// Made from tests/fixtures/expected_cluster by the build.
std::string ExpectedClusterFile(const std::string& relativePath);

const std::vector<Text>& ClusterFileNames() {
  static const std::vector<Text> names = {"cluster_token.txt",          "cluster.ini",
                                          "Master\\server.ini",         "Master\\modoverrides.lua",
                                          "Caves\\server.ini",          "Caves\\modoverrides.lua",
                                          "Caves\\worldgenoverride.lua"};
  return names;
}

std::string ExpectedClusterBytes(const Text& fileName) {
  std::string relative = fileName;
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return ExpectedClusterFile(relative);
}

void ExpectFullFormCluster(const Text& clusterFolder) {
  for (const Text& name : ClusterFileNames()) {
    const std::string expected = ExpectedClusterBytes(name);
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_EQ(ReadTestFile(clusterFolder + "\\" + name), expected) << clusterFolder << "\\" << name;
  }
}

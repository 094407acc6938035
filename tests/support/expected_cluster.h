// The cluster the tests' full form makes, byte for byte, kept once in tests/fixtures: token
// "pds-g^token", name "我的服务器", no description, password "pw", 24 players, PvP, no console,
// 荒野模式, the mods workshop-1 and workshop-2 ticked, cluster key "abcdefghijklmn".
#pragma once

#include <string>
#include <vector>

#include "core/text.h"

// The seven files of a cluster, relative to its folder.
const std::vector<Text>& ClusterFileNames();
// The expected bytes of one of them; empty for another name.
std::string ExpectedClusterBytes(const Text& fileName);
// Expects every one of the seven files under the cluster folder to hold the expected bytes.
void ExpectFullFormCluster(const Text& clusterFolder);

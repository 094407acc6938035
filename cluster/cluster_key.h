// The cluster key of cluster.ini. No key is built into the program: it comes from the settings
// file, or each generation gets a fresh one.
#pragma once

#include "core/text.h"

// 14 lowercase ASCII letters from the system's secure random source; empty when it fails.
Text FreshClusterKey();

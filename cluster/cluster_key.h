// The cluster key of cluster.ini. No key is built into the program: it comes from the settings
// file, or each generation gets a fresh one.
#pragma once

#include "core/text.h"
#include "platform/files.h"

// Fills the buffer with random bytes; false when it cannot.
using RandomSource = bool (*)(unsigned char* buffer, int count);

// 14 lowercase ASCII letters from the random source; empty when it fails.
Text FreshClusterKey(RandomSource source = platform::SecureRandomBytes);

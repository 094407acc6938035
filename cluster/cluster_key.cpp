#include "cluster/cluster_key.h"

Text FreshClusterKey(RandomSource source) {
  constexpr int kLength = 14;
  // A source that keeps giving only rejected bytes is as broken as one that fails.
  constexpr int kMostRounds = 16;
  Text key;
  unsigned char buffer[64];
  for (int round = 0; round < kMostRounds && TextLength(key) < kLength; ++round) {
    if (!source(buffer, sizeof buffer)) return Text();
    for (unsigned char byte : buffer) {
      // 234 = 9 x 26: taking only bytes below it keeps every letter equally likely.
      if (byte < 234 && TextLength(key) < kLength) key += static_cast<char>('a' + byte % 26);
    }
  }
  return TextLength(key) == kLength ? key : Text();
}

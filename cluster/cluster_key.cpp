#include "cluster/cluster_key.h"

#include "platform/files.h"

Text FreshClusterKey() {
  constexpr int kLength = 14;
  Text key;
  unsigned char buffer[64];
  while (TextLength(key) < kLength) {
    if (!platform::SecureRandomBytes(buffer, sizeof buffer)) return Text();
    for (unsigned char byte : buffer) {
      // 234 = 9 x 26: taking only bytes below it keeps every letter equally likely.
      if (byte < 234 && TextLength(key) < kLength) key += static_cast<char>('a' + byte % 26);
    }
  }
  return key;
}

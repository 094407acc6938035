// Zip archives written by the tests themselves with libzip, in memory.
#pragma once

#include <string>
#include <vector>

#include "core/text.h"

struct ZipFixtureMember {
  std::string name;  // as the archive spells it
  std::string bytes;
  bool stored = false;  // kept as it is; deflated otherwise
};

// The bytes of an archive holding the members in this order.
Bytes ZipFixture(const std::vector<ZipFixtureMember>& members);
// The offset of the first occurrence of the bytes in the archive; fails the test when none.
size_t OffsetIn(const Bytes& archive, const std::string& bytes);

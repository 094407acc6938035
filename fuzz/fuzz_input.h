// What the fuzz targets share: a reader that takes values off the front of libFuzzer's input, and
// a check that aborts, so libFuzzer keeps the input that broke a property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/text.h"

#define FUZZ_CHECK(condition)                                                       \
  do {                                                                              \
    if (!(condition)) {                                                             \
      std::fprintf(stderr, "broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t Byte() {
    return offset_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[offset_++]) : 0;
  }
  // Four bytes, little-endian, so every int (the lowest one too) can come out.
  std::int32_t Int() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(value);
  }
  // As many bytes as the next byte says (fewer at the end of the input).
  std::string Counted() {
    const size_t length = Byte();
    const std::string bytes = bytes_.substr(offset_, length);
    offset_ += bytes.size();
    return bytes;
  }
  std::string Rest() {
    const std::string bytes = bytes_.substr(offset_);
    offset_ = bytes_.size();
    return bytes;
  }

 private:
  std::string bytes_;
  size_t offset_ = 0;
};

// Bytes as a Text, which holds no zero byte: each one becomes "0".
inline Text AsText(std::string bytes) {
  for (char& c : bytes) {
    if (c == '\0') c = '0';
  }
  return bytes;
}

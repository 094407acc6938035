// Writes the code page 936 table of the build machine's iconv as a C++ array initialiser:
// entry lead * 256 + trail for each two-byte character, entry byte for a single byte from 0x80 up,
// 0 where the code page has no character. Run at configure time with the host compiler, so both
// builds (and the Windows build under Wine) carry the same table.
#include <iconv.h>

#include <cstdio>

namespace {

unsigned ConvertOne(iconv_t cd, const char* bytes, size_t length) {
  char in[2] = {bytes[0], length > 1 ? bytes[1] : '\0'};
  char out[8] = {};
  char* inPointer = in;
  char* outPointer = out;
  size_t inLeft = length;
  size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1)) return 0;
  // Exactly one UTF-16 unit, or the bytes are no single character.
  if (sizeof out - outLeft != 2 || inLeft != 0) return 0;
  return static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
    return 2;
  }
  iconv_t cd = iconv_open("UTF-16LE", "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "iconv has no CP936\n");
    return 1;
  }
  static unsigned table[65536];
  int characters = 0;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const char single[1] = {static_cast<char>(lead)};
    table[lead] = ConvertOne(cd, single, 1);
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      table[lead * 256 + trail] = ConvertOne(cd, pair, 2);
      if (table[lead * 256 + trail] != 0) ++characters;
    }
  }
  iconv_close(cd);
  if (characters < 20000) {
    std::fprintf(stderr, "iconv's CP936 has only %d two-byte characters\n", characters);
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "// Made by make_cp936_table from the build machine's iconv; not edited.\n");
  for (int code = 0; code < 65536; ++code) {
    std::fprintf(out, "0x%X,%s", table[code], code % 16 == 15 ? "\n" : "");
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

#include "platform/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/test_support.h"
#include "tests/support/zip_fixture.h"

namespace {

// Offsets into the zip format's headers (PKWARE's APPNOTE): a member's local header and its
// entry in the central directory.
constexpr size_t kLocalFlags = 6;
constexpr size_t kLocalMethod = 8;
constexpr size_t kLocalSize = 22;
constexpr size_t kLocalHeader = 30;  // before the name
constexpr size_t kCentralFlags = 8;
constexpr size_t kCentralMethod = 10;
constexpr size_t kCentralSize = 24;
const std::string kCentralSignature("PK\x01\x02", 4);

void Put16(Bytes& archive, size_t offset, std::uint16_t value) {
  archive.data[offset] = static_cast<char>(value & 0xFF);
  archive.data[offset + 1] = static_cast<char>(value >> 8);
}

void Put32(Bytes& archive, size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) archive.data[offset + i] = static_cast<char>(value >> (8 * i));
}

// A member's text long enough to be deflated to fewer bytes.
std::string LongText() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "local option" + std::to_string(i) + " = \"default\"\n";
  return text;
}

ZipFault OpenAndRead(const Bytes& archive, const std::string& member, Bytes& bytes) {
  ZipArchive zip;
  const ZipFault opened = zip.OpenBytes(archive);
  if (opened != ZipFault::None) return opened;
  return zip.Read(member, bytes);
}

TEST(ZipArchiveTest, ReadsEachMemberAsWritten) {
  const std::vector<ZipFixtureMember> members = {
      {"scripts/map/customize.lua", LongText()},
      {"scripts/languages/chinese_s.po", Utf8(u8"msgstr \"洞穴\"\n"), true},
      {"scripts/empty.lua", ""},
      {"scripts/zero.bin", std::string("a\0b", 3), true},
  };
  ZipArchive zip;
  ASSERT_EQ(zip.OpenBytes(ZipFixture(members)), ZipFault::None);
  const std::vector<std::string> expectedNames = {"scripts/map/customize.lua",
                                                  "scripts/languages/chinese_s.po",
                                                  "scripts/empty.lua", "scripts/zero.bin"};
  EXPECT_EQ(zip.Members(), expectedNames);
  for (const ZipFixtureMember& member : members) {
    Bytes bytes{"left over"};
    EXPECT_EQ(zip.Read(member.name, bytes), ZipFault::None) << member.name;
    EXPECT_EQ(bytes.data, member.bytes) << member.name;
  }
}

TEST(ZipArchiveTest, OpensTheArchiveInAFile) {
  TempFolder temp;
  const Text path = temp / "data\\databundles\\scripts.zip";
  WriteTestFile(path, ZipFixture({{"scripts/class.lua", "Class = {}"}}).data);
  ZipArchive zip;
  ASSERT_EQ(zip.Open(path), ZipFault::None);
  Bytes bytes;
  EXPECT_EQ(zip.Read("scripts/class.lua", bytes), ZipFault::None);
  EXPECT_EQ(bytes.data, "Class = {}");

  EXPECT_EQ(zip.Open(temp / "data\\databundles\\missing.zip"), ZipFault::Missing);
  EXPECT_TRUE(zip.Members().empty()) << "a failed open leaves no archive open";
  EXPECT_EQ(zip.Open(temp / "data"), ZipFault::Unreadable);
}

TEST(ZipArchiveTest, BytesThatAreNoArchiveAreRefused) {
  const Bytes archive = ZipFixture({{"scripts/class.lua", LongText()}});
  Bytes pointedAway = archive;
  // The end record's offset of the central directory, pointed past the end of the file.
  Put32(pointedAway, archive.data.size() - 6, static_cast<std::uint32_t>(archive.data.size()));
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", Bytes()},
      {"a signature alone", Bytes{"PK\x05\x06"}},
      {"text", Bytes{"return { override_enabled = true }"}},
      {"the first half of an archive", Bytes{archive.data.substr(0, archive.data.size() / 2)}},
      {"its directory pointed past the end", pointedAway},
  };
  for (const auto& [name, bytes] : cases) {
    ZipArchive zip;
    EXPECT_EQ(zip.OpenBytes(bytes), ZipFault::NotAZip) << name;
    EXPECT_TRUE(zip.Members().empty()) << name;
    Bytes read;
    EXPECT_EQ(zip.Read("scripts/class.lua", read), ZipFault::NoSuchMember) << name;
  }
}

TEST(ZipArchiveTest, NamesAreMatchedByteForByte) {
  const Bytes archive = ZipFixture({{"scripts/map/customize.lua", "return {}"}});
  for (const std::string& name :
       {std::string("scripts/map/missing.lua"), std::string("SCRIPTS/MAP/CUSTOMIZE.LUA"),
        std::string("scripts\\map\\customize.lua"), std::string("scripts/map/customize.lua\0x", 27),
        std::string()}) {
    Bytes bytes{"left over"};
    EXPECT_EQ(OpenAndRead(archive, name, bytes), ZipFault::NoSuchMember) << name;
    EXPECT_TRUE(bytes.data.empty());
  }
}

TEST(ZipArchiveTest, DamagedMembersAreCorrupt) {
  const std::string name = "scripts/strings.lua";
  const size_t data = kLocalHeader + name.size();

  Bytes flippedStored = ZipFixture({{name, LongText(), true}});
  flippedStored.data[data + 100] ^= 0x20;

  Bytes garbledDeflate = ZipFixture({{name, LongText()}});
  for (size_t i = data + 4; i < data + 40; ++i) garbledDeflate.data[i] = '\xFF';

  // Both headers give a size shorter than the data: the member is no member of that size.
  const auto shortened = [&](bool stored) {
    Bytes archive = ZipFixture({{name, LongText(), stored}});
    Put32(archive, kLocalSize, 100);
    Put32(archive, OffsetIn(archive, kCentralSignature) + kCentralSize, 100);
    return archive;
  };
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"a stored member with a byte changed", flippedStored},
      {"deflated data garbled", garbledDeflate},
      {"a stored member longer than its size", shortened(true)},
      {"a deflated member longer than its size", shortened(false)},
  };
  for (const auto& [what, archive] : cases) {
    Bytes bytes{"left over"};
    EXPECT_EQ(OpenAndRead(archive, name, bytes), ZipFault::Corrupt) << what;
    EXPECT_TRUE(bytes.data.empty()) << what;
  }
}

TEST(ZipArchiveTest, UnknownMethodsAreUnsupported) {
  const std::string name = "scripts/tuning.lua";
  const auto patched = [&](size_t local, size_t central, std::uint16_t value) {
    Bytes archive = ZipFixture({{name, "TUNING = {}", true}});
    Put16(archive, local, value);
    Put16(archive, OffsetIn(archive, kCentralSignature) + central, value);
    return archive;
  };
  const std::vector<std::pair<const char*, Bytes>> cases = {
      // Methods no build of libzip reads (Debian's reads bzip2 and xz as well).
      {"ppmd", patched(kLocalMethod, kCentralMethod, 98)},
      {"wavpack", patched(kLocalMethod, kCentralMethod, 97)},
      {"encrypted", patched(kLocalFlags, kCentralFlags, 1)},
  };
  for (const auto& [what, archive] : cases) {
    Bytes bytes;
    EXPECT_EQ(OpenAndRead(archive, name, bytes), ZipFault::Unsupported) << what;
  }
}

TEST(ZipArchiveTest, MembersPastTheLimitAreNotRead) {
  ZipArchive zip;
  ASSERT_EQ(zip.OpenBytes(ZipFixture({{"scripts/a.lua", "0123456789"}})), ZipFault::None);
  Bytes bytes;
  EXPECT_EQ(zip.Read("scripts/a.lua", bytes, 9), ZipFault::TooLarge);
  EXPECT_TRUE(bytes.data.empty());
  EXPECT_EQ(zip.Read("scripts/a.lua", bytes, 10), ZipFault::None);
  EXPECT_EQ(bytes.data, "0123456789");
}

}  // namespace

// A client mods folder in a temporary folder, and the row one modinfo.lua gives when it is read
// in this process.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "mods/mod_reader.h"
#include "mods/mod_sources.h"
#include "tests/support/test_support.h"

inline std::vector<ModSource> ClientModsFolder(const Text& mods) {
  return {{mods, false}};
}

class ModInfoTest : public ::testing::Test {
 protected:
  Text Mods() const { return root / "mods"; }

  // Writes mods\<folder>\modinfo.lua and reads it.
  std::optional<ListedMod> RowFor(const Text& folder, const std::string& content) {
    WriteTestFile(Mods() + "\\" + folder + "\\modinfo.lua", content);
    return ReadModInfo(Mods() + "\\" + folder, folder, sandbox);
  }

  // The file in the folder "modfolder" gives a row of a mod every client needs with that name,
  // or none.
  void ExpectRow(const char* what, const std::string& content, const std::optional<Text>& name) {
    std::optional<ListedMod> row = RowFor("modfolder", content);
    if (row && row->kind != ModKind::AllClients) row.reset();
    ASSERT_EQ(row.has_value(), name.has_value()) << what;
    if (!row) return;
    EXPECT_EQ(row->name, *name) << what;
    EXPECT_EQ(row->key, "modfolder") << what;
    EXPECT_EQ(row->modinfoPath, Mods() + "\\modfolder\\modinfo.lua") << what;
  }

  TempFolder root;
  // The program's limits of steps and memory decide; not its clock, which a busy test machine
  // that runs every allocation through the address sanitizer can reach with a file a user's
  // machine reads in a moment.
  LuaSandbox sandbox{SandboxLimits{.time = std::chrono::minutes(1)}};
};

// The bytes of the text as a UTF-16 file (little-endian, with its byte-order mark) holds them.
inline std::string Utf16LeBytes(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

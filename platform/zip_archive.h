// A zip archive read with libzip: the game's data bundles (data/databundles/scripts.zip). The
// archive's file is read whole when it is opened (through ReadFileIfThere, with its long paths
// and retries), so members are read from memory. No operation fails loudly: each says what it
// found, whatever the bytes are.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

enum class ZipFault {
  None,
  Missing,       // no file at the path
  Unreadable,    // something is there that cannot be read as a file
  NotAZip,       // the bytes are no zip archive (or one whose directory is broken)
  NoSuchMember,  // the archive holds no member of that name
  Unsupported,   // the member is encrypted, or compressed in a way this build does not read
  Corrupt,       // the member's data does not inflate, or does not match its checksum or size
  TooLarge,      // the member is larger than the reader allows
};

// Members larger than this are not read unless the reader allows more.
inline constexpr std::size_t kZipMemberLimit = std::size_t{64} << 20;

class ZipArchive {
 public:
  ZipArchive();
  ~ZipArchive();
  ZipArchive(ZipArchive&&) noexcept;
  ZipArchive& operator=(ZipArchive&&) noexcept;
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive in the file at the path; on failure the archive holds no members.
  ZipFault Open(const Text& path);
  // Opens the archive in the file at the path where it lies, reading only what is asked for: for
  // archives too large to hold whole. The file must not change while the archive is open.
  ZipFault OpenInPlace(const Text& path);
  // Opens the archive these bytes hold.
  ZipFault OpenBytes(Bytes bytes);

  // The members' names as the archive spells them ("scripts/map/customize.lua"), in its order.
  std::vector<std::string> Members() const;
  // The named member's bytes (the name matched byte for byte), no more than limit of them.
  ZipFault Read(std::string_view name, Bytes& bytes, std::size_t limit = kZipMemberLimit) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

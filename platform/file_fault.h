// Why a file operation failed, in the terms the user can act on, with the system's own error code
// behind it; and the file it failed on.
#pragma once

#include <cstdint>

#include "core/text.h"

class FileFault {
 public:
  enum class Reason : std::uint8_t {
    None,
    InUse,         // another program holds the file: the game, a server, a scanner, a sync client
    AccessDenied,  // no right to write there: Program Files, a read-only drive, permissions
    ControlledFolder,  // Windows' Controlled Folder Access keeps the program out of the folder
    Quarantined,       // a virus scanner found a threat in the file and blocked or removed it
    CloudOffline,      // a sync client's file kept online only, which cannot be fetched now
    Network,           // the network drive or share cannot be reached
    BadName,           // a name the file system refuses, or a device's name
    PathTooLong,       // longer than the game (a program without long-path support) can open
    DiskFull,          // no space left, or a quota reached
    NotFound,          // the file or a folder on its path is missing
    NotAFolder,        // a file stands where a folder must be
    FolderInTheWay,    // a folder stands where a file must be
    IntoItself,        // a folder copy whose destination lies inside its source
    Other,
  };

  static const FileFault None, InUse, AccessDenied, ControlledFolder, Quarantined, CloudOffline,
      Network, BadName, PathTooLong, DiskFull, NotFound, NotAFolder, FolderInTheWay, IntoItself,
      Other;

  constexpr FileFault() = default;
  constexpr explicit FileFault(Reason reason, std::uint32_t systemError = 0)
      : reason_(reason), systemError_(systemError) {}

  constexpr Reason Which() const { return reason_; }
  // The system's error code behind it (GetLastError on Windows, errno on Linux); 0 where the
  // program found the fault itself.
  constexpr std::uint32_t SystemError() const { return systemError_; }
  // The same reason with the system's error code behind it.
  constexpr FileFault WithError(std::uint32_t systemError) const {
    return FileFault(reason_, systemError);
  }

  // Faults are alike when the user is told the same: the error codes behind them may differ.
  friend constexpr bool operator==(FileFault a, FileFault b) { return a.reason_ == b.reason_; }

 private:
  Reason reason_ = Reason::None;
  std::uint32_t systemError_ = 0;
};

inline constexpr FileFault FileFault::None{Reason::None};
inline constexpr FileFault FileFault::InUse{Reason::InUse};
inline constexpr FileFault FileFault::AccessDenied{Reason::AccessDenied};
inline constexpr FileFault FileFault::ControlledFolder{Reason::ControlledFolder};
inline constexpr FileFault FileFault::Quarantined{Reason::Quarantined};
inline constexpr FileFault FileFault::CloudOffline{Reason::CloudOffline};
inline constexpr FileFault FileFault::Network{Reason::Network};
inline constexpr FileFault FileFault::BadName{Reason::BadName};
inline constexpr FileFault FileFault::PathTooLong{Reason::PathTooLong};
inline constexpr FileFault FileFault::DiskFull{Reason::DiskFull};
inline constexpr FileFault FileFault::NotFound{Reason::NotFound};
inline constexpr FileFault FileFault::NotAFolder{Reason::NotAFolder};
inline constexpr FileFault FileFault::FolderInTheWay{Reason::FolderInTheWay};
inline constexpr FileFault FileFault::IntoItself{Reason::IntoItself};
inline constexpr FileFault FileFault::Other{Reason::Other};

// What a read of a whole file found.
enum class FileRead {
  Read,        // the file's bytes
  Missing,     // nothing is there, or a folder on the way is missing
  Unreadable,  // something is there that cannot be read as a file: a folder, a pipe, a forbidden
               // file, or one another program holds (the fault tells which)
};

struct FileFailure {
  Text path;
  FileFault fault = FileFault::Other;
  bool operator==(const FileFailure&) const = default;
};

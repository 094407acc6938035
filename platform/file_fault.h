// Why a file operation failed, in the terms the user can act on, and the file it failed on.
#pragma once

#include "core/text.h"

enum class FileFault {
  None,
  InUse,           // another program holds the file: the game, a server, a scanner, a sync client
  AccessDenied,    // no right to write there: Program Files, Controlled Folder Access, permissions
  PathTooLong,     // longer than the game (a program without long-path support) can open
  DiskFull,        // no space left, or a quota reached
  NotFound,        // the file or a folder on its path is missing
  NotAFolder,      // a file stands where a folder must be
  FolderInTheWay,  // a folder stands where a file must be
  IntoItself,      // a folder copy whose destination lies inside its source
  Other,
};

// What a read of a whole file found.
enum class FileRead {
  Read,        // the file's bytes
  Missing,     // nothing is there, or a folder on the way is missing
  Unreadable,  // something is there that cannot be read as a file: a folder, a pipe, a locked or
               // forbidden file
};

struct FileFailure {
  Text path;
  FileFault fault = FileFault::Other;
  bool operator==(const FileFailure&) const = default;
};

// Windows: whole files, folders, and new files beside their targets put in place, every path in
// its long form.
// Services: ReadFilePieces, MakeOneFolder, IsFolder, Exists,
// HoldsExactly, WriteNewFileFor, CopyToNewFile, KeepAside, CanReplace,
// ReplaceWith, RemoveFile, RemoveEmptyFolder.
#include <windows.h>
// windows.h first.
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>

#include "platform/file_calls.h"
#include "platform/native_files.h"
#include "platform/win32/long_paths.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

constexpr DWORD kInTheWay = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

FileFault Checked(BOOL ok) {
  return ok ? FileFault::None : LastErrorFault();
}

// A path handed to the file functions, and the text the seam sees of it. A path that names a
// device is refused: no file function is handed it.
struct ApiPath {
  explicit ApiPath(const Text& path)
      : wide(LongPath(path)), text(FromWide(wide)), refused(!path.empty() && wide.empty()) {}
  std::wstring wide;
  Text text;
  bool refused;
  const wchar_t* c_str() const { return wide.c_str(); }
};

bool WriteAll(HANDLE file, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(file, data.data() + done, chunk, &written, nullptr)) return false;
    if (written != chunk) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    done += written;
  }
  return true;
}

DWORD AttributesOf(const ApiPath& path) {
  SeamFault(FileCall::Look, path.text);
  return GetFileAttributesW(path.c_str());
}

// Whether a reparse point at the path stands for another name (a symbolic link, a junction, a
// mount point) rather than for the file itself (a OneDrive placeholder, a deduplicated or
// compressed file).
bool LeadsElsewhere(const ApiPath& path) {
  HANDLE handle = CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return true;
  FILE_ATTRIBUTE_TAG_INFO tag{};
  const bool known = GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag);
  CloseHandle(handle);
  return !known || IsReparseTagNameSurrogate(tag.ReparseTag);
}

// Whether the attributes are those of a link: a reparse point that leads elsewhere.
bool IsLinkWith(DWORD attributes, const ApiPath& path) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
         LeadsElsewhere(path);
}

}  // namespace

FileRead ReadFilePieces(const Text& path, const std::function<bool(std::string_view)>& take,
                        FileFault& why) {
  why = FileFault::None;
  if (path.empty()) return FileRead::Missing;
  const ApiPath file(path);
  if (file.refused) {
    why = FileFault::BadName;
    return FileRead::Unreadable;
  }
  HANDLE handle = INVALID_HANDLE_VALUE;
  // Shared for reading, writing and removing, as scanners, sync clients and a server writing its
  // log share the files they hold; one that shares nothing is waited for a moment.
  const FileFault opened = WithRetries(FileCall::Open, file.text, [&] {
    handle = CreateFileW(file.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return FileFault::None;
    const FileFault fault = LastErrorFault();
    // A folder refuses to be opened as a file; waiting changes nothing.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return folder ? FileFault::FolderInTheWay.WithError(fault.SystemError()) : fault;
  });
  // A file standing where a folder of the path must be: nothing of that name is there.
  if (opened == FileFault::NotFound || opened == FileFault::NotAFolder) return FileRead::Missing;
  why = opened;
  if (opened != FileFault::None) return FileRead::Unreadable;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) {
    why = LastErrorFault();
    CloseHandle(handle);
    return FileRead::Unreadable;
  }
  LONGLONG left = size.QuadPart;
  char buffer[65536];
  while (left > 0) {
    DWORD n = 0;
    const DWORD wanted = static_cast<DWORD>(left < LONGLONG{sizeof buffer} ? left : sizeof buffer);
    if (!::ReadFile(handle, buffer, wanted, &n, nullptr)) {
      why = LastErrorFault();
      break;
    }
    if (n == 0) break;  // cut short since it was opened
    left -= n;
    if (!take(std::string_view(buffer, n))) break;
  }
  CloseHandle(handle);
  return why != FileFault::None ? FileRead::Unreadable : FileRead::Read;
}

FileFault MakeOneFolder(const Text& path) {
  if (path.empty()) return FileFault::NotFound;
  const ApiPath folder(path);
  if (folder.refused) return FileFault::BadName;
  return Attempt(FileCall::MakeFolder, folder.text,
                 [&] { return Checked(CreateDirectoryW(folder.c_str(), nullptr)); });
}

bool IsFolder(const Text& path) {
  if (path.empty()) return false;
  const DWORD attributes = AttributesOf(ApiPath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const Text& path) {
  return !path.empty() && AttributesOf(ApiPath(path)) != INVALID_FILE_ATTRIBUTES;
}

bool HoldsExactly(const Text& target, const Bytes& bytes, bool) {
  const ApiPath path(target);
  SeamFault(FileCall::Look, path.text);
  WIN32_FILE_ATTRIBUTE_DATA info;
  // A OneDrive placeholder is a reparse point too, yet the file itself: only a link is no file.
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      IsLinkWith(info.dwFileAttributes, path) ||
      ((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) !=
          bytes.data.size()) {
    return false;
  }
  Bytes held;
  FileFault ignored;
  return ReadWholeFile(target, held, ignored) == FileRead::Read && held == bytes;
}

FileFault WriteNewFileFor(const Text& file, const Text&, const Bytes& bytes, bool, bool flush) {
  // Owner-only needs nothing here: a new file takes the folder's access rights.
  const ApiPath path(file);
  if (path.refused) return FileFault::BadName;
  HANDLE handle = INVALID_HANDLE_VALUE;
  const FileFault created = Attempt(FileCall::Create, path.text, [&] {
    handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    return handle == INVALID_HANDLE_VALUE ? LastErrorFault() : FileFault::None;
  });
  if (created != FileFault::None) return created;
  FileFault fault = Checked(WriteAll(handle, bytes.data) && (!flush || FlushFileBuffers(handle)));
  const FileFault closed = Checked(CloseHandle(handle));
  if (fault == FileFault::None) fault = closed;
  if (fault != FileFault::None) DeleteFileW(path.c_str());
  return fault;
}

FileFault CopyToNewFile(const Text& source, const Text& file) {
  const ApiPath from(source), to(file);
  if (from.refused || to.refused) return FileFault::BadName;
  // The copy carries the source's attributes and times, so an unchanged file is known later.
  return WithRetries(FileCall::Copy, to.text, [&] {
    const FileFault reading = SeamFault(FileCall::Open, from.text);
    if (reading != FileFault::None) return reading;
    return Checked(CopyFileW(from.c_str(), to.c_str(), TRUE));
  });
}

FileFault KeepAside(const Text& target, const Text& backup) {
  const ApiPath from(target), to(backup);
  if (from.refused || to.refused) return FileFault::BadName;
  const FileFault linked = Attempt(FileCall::Link, to.text, [&] {
    const FileFault seen = SeamFault(FileCall::Open, from.text);
    if (seen != FileFault::None) return seen;
    return Checked(CreateHardLinkW(to.c_str(), from.c_str(), nullptr));
  });
  if (linked == FileFault::None || linked == FileFault::NotFound) return linked;
  // FAT drives and some network drives have no hard links: a copy keeps the old file instead.
  return CopyToNewFile(target, backup);
}

FileFault CanReplace(const Text& target) {
  const ApiPath path(target);
  if (path.refused) return FileFault::BadName;
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const FileFault fault = LastErrorFault();
    return fault == FileFault::NotFound ? FileFault::None : fault;
  }
  // A folder, or a link to one, is never replaced by a file.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileFault::FolderInTheWay;
  // A file that another program holds open without letting it be replaced stays as it is.
  return WithRetries(FileCall::Open, path.text, [&] {
    HANDLE handle = CreateFileW(
        path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastErrorFault();
    CloseHandle(handle);
    return FileFault::None;
  });
}

FileFault ReplaceWith(const Text& file, const Text& target, bool durable, std::uint64_t size,
                      const std::function<void(bool)>& waiting) {
  const ApiPath from(file), to(target);
  if (from.refused || to.refused) return FileFault::BadName;
  // A read-only, hidden or system file refuses to be replaced until those attributes are off.
  const DWORD attributes = AttributesOf(to);
  const bool cleared = attributes != INVALID_FILE_ATTRIBUTES && (attributes & kInTheWay) != 0 &&
                       SetFileAttributesW(to.c_str(), attributes & ~kInTheWay);
  // A scanner holds a large new file the longer, the larger it is.
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (size == kSizeUnknown) {
    size = GetFileAttributesExW(from.c_str(), GetFileExInfoStandard, &info)
               ? (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow
               : 0;
  }
  // A rename replaces the entry itself: a link at the target is replaced, its target untouched.
  // Waiting for the disk is worth it only for files whose loss would cost the user.
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
  const FileFault fault =
      WithRetries(FileCall::Rename, to.text,
                  [&] {
                    const FileFault moving = SeamFault(FileCall::Open, from.text);
                    if (moving != FileFault::None) return moving;
                    return Checked(MoveFileExW(from.c_str(), to.c_str(), flags));
                  },
                  {RenamePatience(size), waiting});
  if (fault != FileFault::None && cleared) SetFileAttributesW(to.c_str(), attributes);
  return fault;
}

FileFault RemoveFile(const Text& path) {
  const ApiPath file(path);
  if (file.refused) return FileFault::BadName;
  return WithRetries(FileCall::Remove, file.text, [&] {
    if (DeleteFileW(file.c_str())) return FileFault::None;
    const FileFault fault = LastErrorFault();
    // A copied read-only file is the program's own too.
    const DWORD attributes = AttributesOf(file);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
        !SetFileAttributesW(file.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
      return fault;
    }
    return Checked(DeleteFileW(file.c_str()));
  });
}

bool RemoveEmptyFolder(const Text& path) {
  const ApiPath folder(path);
  return Attempt(FileCall::RemoveFolder, folder.text,
                 [&] { return Checked(RemoveDirectoryW(folder.c_str())); }) == FileFault::None;
}

}  // namespace platform

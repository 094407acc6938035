#include "core/files.h"

#include "platform/files.h"

namespace {

Text& StoredRunDirectory() {
  static Text directory;
  return directory;
}

}  // namespace

void FixRunDirectory(const Text& directory) {
  StoredRunDirectory() = directory;
}

Text RunDirectory() {
  return StoredRunDirectory();
}

Text FolderOfPath(const Text& path) {
  int last = FindTextReverse(path, "\\");
  return last == -1 ? Text() : TextLeft(path, last - 1);
}

Bytes ReadFileBytes(const Text& path) {
  if (path.empty()) return Bytes();
  return platform::ReadWholeFile(path);
}

bool WriteFileBytes(const Text& path, const Bytes& bytes, bool ownerOnly) {
  if (path.empty()) return false;
  return platform::ReplaceFileContents(path, bytes, ownerOnly);
}

bool FolderExists(const Text& path) {
  return platform::IsFolder(path);
}

bool CreateFolder(const Text& path) {
  return platform::MakeOneFolder(path);
}

Text SpecialFolder(int kind) {
  if (kind != 1) return Text();
  Text folder = platform::DocumentsFolder();
  if (folder.empty()) return Text();
  if (TextRight(folder, 1) != "\\") folder += "\\";
  return folder;
}

bool CopyFolder(const Text& source, const Text& destination) {
  return platform::CopyTree(source, destination);
}

Text FileTitleOf(const Text& folder) {
  // The trailing backslash must be a character of its own, not the second byte of one.
  int end = FindTextReverse(folder, "\\");
  if (end == -1 || end != TextLength(folder)) return Text();
  Text inner = TextLeft(folder, end - 1);
  int last = FindTextReverse(inner, "\\");
  Text title = last == -1 ? inner : TextMid(inner, last + 1, TextLength(inner) - last);
  // The title must fit the 256-byte buffer of the file-title lookup, terminator included.
  if (TextLength(title) > 255) return Text();
  return title;
}

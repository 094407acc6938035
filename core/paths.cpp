#include "core/paths.h"

Text WithTrailingSeparator(const Text& folder) {
  const int last = FindTextReverse(folder, "\\");
  return last != -1 && last == TextLength(folder) ? folder : folder + "\\";
}

Text FolderOfPath(const Text& path) {
  int last = FindTextReverse(path, "\\");
  return last == -1 ? Text() : TextLeft(path, last - 1);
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

#include "core/paths.h"

Text WithTrailingSeparator(const Text& folder) {
  const int last = FindTextReverse(folder, "\\");
  return last != -1 && last == TextLength(folder) ? folder : folder + "\\";
}

Text FolderOfPath(const Text& path) {
  int last = FindTextReverse(path, "\\");
  return last == -1 ? Text() : TextLeft(path, last - 1);
}

Text ParentFolder(const Text& folder) {
  Text path = folder;
  // A separator at the end names the same folder, except the root's own.
  while (TextLength(path) > 1 && FindTextReverse(path, "\\") == TextLength(path) &&
         !(TextLength(path) == 3 && path[1] == ':')) {
    path = TextLeft(path, TextLength(path) - 1);
  }
  if (path == "\\" || (TextLength(path) == 3 && path[1] == ':')) return Text();
  if (TextLeft(path, 2) == "\\\\") {
    // "\\pc\share" is the top of a network path.
    const int server = FindText(path, "\\", 3);
    if (server == -1 || FindText(path, "\\", server + 1) == -1) return Text();
  }
  const Text parent = FolderOfPath(path);
  if (parent.empty()) return path[0] == '\\' ? Text("\\") : Text();
  if (TextLength(parent) == 2 && parent[1] == ':') return parent + "\\";
  return parent;
}

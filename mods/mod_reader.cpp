#include "mods/mod_reader.h"

#include <algorithm>

#include "core/codepage.h"
#include "core/paths.h"
#include "mods/lua_statements.h"
#include "platform/files.h"

namespace {

const Text kModInfo = "modinfo.lua";

// The whole file, zero bytes included, without a UTF-8 byte-order mark, which is no part of the
// Lua source.
std::string ModInfoBytes(const Text& path) {
  std::string bytes = ReadFileBytes(path).data;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  return bytes;
}

// UTF-8 to code page 936, keeping the bytes that are no valid UTF-8 as they are.
Text Utf8RunsToAnsi(const std::string& bytes) {
  if (IsValidUtf8(bytes)) return Utf8ToAnsi(bytes);
  Text result;
  size_t runStart = 0;
  size_t i = 0;
  auto flush = [&] {
    if (i > runStart) result += Utf8ToAnsi(bytes.substr(runStart, i - runStart));
  };
  while (i < bytes.size()) {
    unsigned char lead = static_cast<unsigned char>(bytes[i]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (IsValidUtf8(bytes.substr(i, length))) {
      i += length;
      continue;
    }
    flush();
    result += bytes[i];
    runStart = ++i;
  }
  flush();
  return result;
}

// A name as the list shows it: code page 936, one line, no zero byte. Control characters (which
// no trail byte of code page 936 or UTF-8 can be) become spaces.
Text ShownName(std::string name, bool utf8) {
  std::replace_if(
      name.begin(), name.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
  return utf8 ? Utf8RunsToAnsi(name) : name;
}

}  // namespace

std::optional<ModRow> ReadModInfo(const Text& fileName, const Text& fullPath,
                                  const Text& modsFolder) {
  if (fileName != kModInfo) return std::nullopt;
  const Text folderName = ModFolderName(fullPath, modsFolder);
  if (folderName.empty()) return std::nullopt;
  const std::string bytes = ModInfoBytes(fullPath);
  // A file that is no valid UTF-8 is code page 936 already.
  const bool utf8 = IsValidUtf8(bytes);
  const ModDeclarations declared = ReadModDeclarations(
      {bytes, !utf8, utf8 ? AnsiToUtf8Bytes(folderName).data : folderName, true});
  if (!declared.allClientsRequireMod) return std::nullopt;
  const Text name = ShownName(declared.name, utf8);
  return ModRow{folderName, name.empty() ? folderName : name, fullPath};
}

Text ModFolderName(const Text& fullPath, const Text& modsFolder) {
  // Joined as the file search joins the mods folder and the names below it.
  const Text prefix = WithTrailingSeparator(modsFolder);
  if (fullPath.size() <= prefix.size() || fullPath.compare(0, prefix.size(), prefix) != 0) {
    return Text();
  }
  const Text rest = fullPath.substr(prefix.size());
  const Text tail = "\\" + kModInfo;
  int cut = FindText(rest, tail);
  if (cut <= 1 || cut - 1 + TextLength(tail) != TextLength(rest)) return Text();
  Text folderName = TextLeft(rest, cut - 1);
  return FindText(folderName, "\\") == -1 ? folderName : Text();
}

bool AllClientsRequireMod(const Text& modFolder) {
  const std::string bytes = ModInfoBytes(modFolder + "\\" + kModInfo);
  return ReadModDeclarations({bytes, !IsValidUtf8(bytes), std::string(), false})
      .allClientsRequireMod;
}

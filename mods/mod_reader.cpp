#include "mods/mod_reader.h"

#include "core/codepage.h"
#include "core/text_procedures.h"
#include "mods/lua_statements.h"
#include "platform/files.h"

namespace {

const Text kModInfo = "modinfo.lua";

// The file's text without a UTF-8 byte-order mark, which is no part of the Lua source.
Text ModInfoText(const Text& path) {
  Text text = BytesToText(ReadFileBytes(path));
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

// The first statement that assigns all_clients_require_mod decides; only the word true counts.
bool DeclaresAllClients(const Text& text, bool doubleByte) {
  size_t value = FindAssignment(text, {"all_clients_require_mod", false, true}, doubleByte);
  return value != std::string::npos && WordAfter(text, value) == "true";
}

// UTF-8 to code page 936, keeping the bytes that are no valid UTF-8 as they are.
Text Utf8RunsToAnsi(const Text& bytes) {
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

// The name the first unindented "name = ..." statement gives, as code page 936; empty when there
// is none. A file that is no valid UTF-8 is taken as code page 936 already.
Text DeclaredName(const Text& text, bool utf8) {
  Text decoded = PercentDecode(text, false);
  size_t value = FindAssignment(decoded, {"name", true, false}, !utf8);
  if (value == std::string::npos) return Text();
  std::optional<std::string> name = FirstQuotedString(decoded, value, !utf8);
  if (!name) return Text();
  return utf8 ? Utf8RunsToAnsi(*name) : *name;
}

}  // namespace

std::optional<ModRow> ReadModInfo(const Text& fileName, const Text& fullPath,
                                  const Text& modsFolder) {
  if (fileName != kModInfo) return std::nullopt;
  const Text folderName = ModFolderName(fullPath, modsFolder);
  if (folderName.empty()) return std::nullopt;
  const Text text = ModInfoText(fullPath);
  const bool utf8 = IsValidUtf8(text);
  if (!DeclaresAllClients(text, !utf8)) return std::nullopt;
  const Text name = DeclaredName(text, utf8);
  return ModRow{folderName, name.empty() ? folderName : name, fullPath};
}

Text ModFolderName(const Text& fullPath, const Text& modsFolder) {
  // Joined as the file search joins the mods folder and the names below it.
  const Text prefix = TextRight(modsFolder, 1) == "\\" ? modsFolder : modsFolder + "\\";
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
  const Text text = ModInfoText(modFolder + "\\" + kModInfo);
  return DeclaresAllClients(text, !IsValidUtf8(text));
}

#include "mods/mod_reader.h"

#include "app/folder_settings.h"
#include "app/main_window_layout.h"
#include "core/codepage.h"
#include "core/files.h"
#include "core/text_procedures.h"
#include "mods/lua_statements.h"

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

void AppendModRow(const Text& name, const Text& fullPath) {
  int row = InsertListItem(kModList);
  if (row < 0) return;
  SetListItemText(kModList, row, 0, IntToText(GetListItemCount(kModList)));
  SetListItemText(kModList, row, 1, name);
  SetListItemText(kModList, row, 2, fullPath);
}

}  // namespace

void ReadModInfo(const Text& fileName, const Text& fullPath) {
  if (fileName != kModInfo) return;
  const Text folderName = ModFolderName(fullPath);
  if (folderName.empty()) return;
  const Text text = ModInfoText(fullPath);
  const bool utf8 = IsValidUtf8(text);
  if (!DeclaresAllClients(text, !utf8)) return;
  Text name = DeclaredName(text, utf8);
  AppendModRow(name.empty() ? folderName : name, fullPath);
}

Text ModFolderName(const Text& fullPath) {
  // Joined as the file search joins the mods folder and the names below it.
  const Text modsFolder = FolderSettings.ClientRoot + "\\mods";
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

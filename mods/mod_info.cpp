#include "mods/mod_info.h"

#include <algorithm>

#include "core/codepage.h"

namespace {

// UTF-8 to code page 936, keeping the bytes that are no valid UTF-8 (Lua escapes can make them)
// as they are.
std::string Utf8RunsToAnsi(std::string_view bytes) {
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return std::string(bytes);
  if (IsValidUtf8(std::string(bytes))) return Utf8ToAnsi(std::string(bytes));
  std::string result;
  size_t runStart = 0;
  size_t i = 0;
  auto flush = [&] {
    if (i > runStart) result += Utf8ToAnsi(std::string(bytes.substr(runStart, i - runStart)));
  };
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (IsValidUtf8(std::string(bytes.substr(i, length)))) {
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

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
}

// A text to show: a string, or a number as Lua writes it; empty otherwise. Zero bytes, which no
// text may hold, become spaces; with oneLine every control character does.
Text Shown(LuaData value, bool oneLine) {
  Text text = value.kind == LuaData::Kind::String   ? std::move(value.string)
              : value.kind == LuaData::Kind::Number ? LuaNumberText(value.number)
                                                    : Text();
  std::replace_if(
      text.begin(), text.end(), [&](char c) { return c == '\0' || (oneLine && IsControl(c)); },
      ' ');
  return text;
}

bool IsTrue(const LuaData& value) {
  return value.kind == LuaData::Kind::Boolean && value.boolean;
}

// The options of the list, its values moved out.
std::vector<ModOption> OptionsOf(LuaData list) {
  std::vector<ModOption> options;
  for (LuaData* entry : list.Sequence()) {
    if (entry->Field("name").kind != LuaData::Kind::String) continue;
    ModOption option{Shown(entry->Take("name"), false),
                     Shown(entry->Take("label"), false),
                     Shown(entry->Take("hover"), false),
                     entry->Take("default"),
                     {}};
    LuaData choices = entry->Take("options");
    for (LuaData* choice : choices.Sequence()) {
      option.choices.push_back({Shown(choice->Take("description"), false), choice->Take("data"),
                                Shown(choice->Take("hover"), false)});
    }
    options.push_back(std::move(option));
  }
  return options;
}

// What of the environment the game looks at.
const DataShape& ModInfoShape() {
  static const DataShape choice{{{"data", nullptr}, {"description", nullptr}, {"hover", nullptr}}};
  static const DataShape choices{{}, &choice, true};
  static const DataShape option{{{"default", nullptr},
                                 {"hover", nullptr},
                                 {"label", nullptr},
                                 {"name", nullptr},
                                 {"options", &choices}}};
  static const DataShape options{{}, &option, true};
  static const DataShape environment{{{"all_clients_require_mod", nullptr},
                                      {"client_only_mod", nullptr},
                                      {"configuration_options", &options},
                                      {"name", nullptr}}};
  return environment;
}

}  // namespace

ModInfo RunModInfo(std::string bytes, const Text& folderName, LuaSandbox& sandbox) {
  // A UTF-8 byte-order mark is no part of the Lua source.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const bool utf8 = IsValidUtf8(bytes);
  SandboxGlobals globals;
  globals.strings = {{"folder_name", utf8 ? AnsiToUtf8Bytes(folderName).data : folderName},
                     {"locale", "zhr"}};
  globals.chooseTranslationTable = true;
  SandboxRun run = sandbox.Run(
      bytes, "=modinfo.lua", globals, ModInfoShape(),
      [utf8](std::string_view text) { return utf8 ? Utf8RunsToAnsi(text) : std::string(text); });
  LuaData& values = run.environment;
  ModInfo info;
  info.name = Shown(values.Field("name"), true);
  info.allClientsRequireMod = IsTrue(values.Field("all_clients_require_mod"));
  info.clientOnlyMod = IsTrue(values.Field("client_only_mod"));
  info.options = OptionsOf(values.Take("configuration_options"));
  return info;
}

#include "mods/mod_info.h"

#include <algorithm>

#include "core/codepage.h"
#include "mods/mod_dependencies.h"

namespace {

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

// What of the environment the game looks at; withOptions, its options too.
const DataShape& ModInfoShape(bool withOptions) {
  static const DataShape choice{{{"data", nullptr}, {"description", nullptr}, {"hover", nullptr}}};
  static const DataShape choices{{}, &choice, true};
  static const DataShape option{{{"default", nullptr},
                                 {"hover", nullptr},
                                 {"label", nullptr},
                                 {"name", nullptr},
                                 {"options", &choices}}};
  static const DataShape options{{}, &option, true};
  static const DataShape environment{{{"all_clients_require_mod", nullptr},
                                      {"api_version", nullptr},
                                      {"api_version_dst", nullptr},
                                      {"author", nullptr},
                                      {"client_only_mod", nullptr},
                                      {"configuration_options", &options},
                                      {"description", nullptr},
                                      {"mod_dependencies", nullptr},
                                      {"name", nullptr},
                                      {"version", nullptr},
                                      {"version_compatible", nullptr}}};
  static const DataShape withoutOptions{{{"all_clients_require_mod", nullptr},
                                         {"api_version", nullptr},
                                         {"api_version_dst", nullptr},
                                         {"author", nullptr},
                                         {"client_only_mod", nullptr},
                                         {"description", nullptr},
                                         {"mod_dependencies", nullptr},
                                         {"name", nullptr},
                                         {"version", nullptr},
                                         {"version_compatible", nullptr}}};
  return withOptions ? environment : withoutOptions;
}

// The game's ChooseTranslationTable with the locale: t[locale] or t[1].
LuaData ChooseTranslationTable(const std::vector<LuaData>& arguments, const Text& locale) {
  if (arguments.empty()) return LuaData();
  const LuaData& table = arguments[0];
  const LuaData& chosen = table.Field(locale);
  const bool truthy =
      !chosen.IsNil() && !(chosen.kind == LuaData::Kind::Boolean && !chosen.boolean);
  return truthy ? chosen : table.Field(LuaData::Number(1));
}

// What ModIndex:InitializeModInfo refuses: an api_version newer than the game's, or, at the
// game's own, a missing required field. An older or missing api_version only earns a warning, and
// then no field is required.
Text RefusalOf(const LuaData& values) {
  const LuaData& dst = values.Field("api_version_dst");
  const LuaData& api = dst.IsNil() ? values.Field("api_version") : dst;
  if (api.IsNil()) return Text();
  if (api.kind != LuaData::Kind::Number) return "api_version 不是数字";
  if (api.number < kGameModApiVersion) return Text();
  if (api.number > kGameModApiVersion)
    return "api_version " + LuaNumberText(api.number) + " 比游戏新";
  Text missing;
  for (const char* field : {"name", "description", "author", "version"}) {
    if (values.Field(field).IsNil()) missing += (missing.empty() ? "缺少 " : "、") + Text(field);
  }
  return missing;
}

}  // namespace

ModInfo RunModInfo(std::string bytes, const Text& modKey, LuaSandbox& sandbox, bool withOptions,
                   const Text& locale) {
  // A UTF-8 byte-order mark is no part of the Lua source.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const bool utf8 = IsValidUtf8(bytes);
  SandboxGlobals globals;
  globals.strings = {{"folder_name", utf8 ? AnsiToUtf8Bytes(modKey).data : modKey},
                     {"locale", locale}};
  globals.callbacks = {{"ChooseTranslationTable", [&locale](const std::vector<LuaData>& arguments) {
                          return ChooseTranslationTable(arguments, locale);
                        }}};
  SandboxRun run = sandbox.Run(
      bytes, "=modinfo.lua", globals, ModInfoShape(withOptions),
      [utf8](std::string_view text) { return utf8 ? Utf8RunsToAnsi(text) : Text(text); });
  LuaData& values = run.environment;
  ModInfo info;
  if (!run.loaded)
    info.loadError = run.error.empty() ? Text("the file cannot be loaded") : run.error;
  info.name = Shown(values.Field("name"), true);
  info.version = Shown(values.Field("version"), true);
  if (const LuaData& compatible = values.Field("version_compatible");
      compatible.kind == LuaData::Kind::String) {
    info.versionCompatible = compatible.string;
  }
  info.allClientsRequireMod = IsTrue(values.Field("all_clients_require_mod"));
  info.clientOnlyMod = IsTrue(values.Field("client_only_mod"));
  info.refusal = RefusalOf(values);
  if (!info.clientOnlyMod) {
    info.dependencies = DependenciesOf(values.Field("mod_dependencies"), info.dependencyProblem);
  }
  info.options = OptionsOf(values.Take("configuration_options"));
  return info;
}

#include "bench/mod_tree.h"

#include <fstream>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A size between from and to, the same for the same mod and file.
size_t SizeBetween(int mod, int file, size_t from, size_t to) {
  const auto mix = static_cast<size_t>(mod) * 7919u + static_cast<size_t>(file) * 104729u;
  return from + mix % (to - from + 1);
}

// Lua code of about the size: functions of a mod's scripts, each a little different.
std::string LuaCode(int mod, int file, size_t size) {
  std::string text = "local Mod" + std::to_string(mod) + " = {}\n\n";
  for (int i = 0; text.size() < size; ++i) {
    const std::string n = std::to_string(i);
    text += "function Mod" + std::to_string(mod) + ".OnEvent" + n +
            "(inst, data)\n"
            "  if inst.components.health ~= nil and not inst.components.health:IsDead() then\n"
            "    inst.components.talker:Say(string.format(\"%s %d\", data.name or \"\", " +
            std::to_string(file * 100 + i) +
            "))\n"
            "  end\n"
            "end\n\n";
  }
  text.resize(size);
  return text;
}

// Bytes that do not compress, as textures and animations are.
std::string Binary(int mod, int file, size_t size) {
  std::uint32_t state = 2463534242u ^ static_cast<std::uint32_t>(mod * 131 + file);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<char>(state);
  }
  return bytes;
}

// Mods' files are UTF-8, whatever this program's own literals are compiled as.
std::string Utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

std::string AtlasXml(const std::string& texture) {
  return "<Atlas><Texture filename=\"" + texture + "\" /><Elements><Element name=\"" + texture +
         "\" u1=\"0.0009765625\" u2=\"0.9990234375\" v1=\"0.0009765625\" v2=\"0.9990234375\" "
         "/></Elements></Atlas>\n";
}

}  // namespace

std::string ModFolderName(int mod) {
  return "workshop-" + std::to_string(1000000 + mod);
}

bool NeedsEveryClient(int mod) {
  return mod % 3 != 0;
}

std::string ModInfoText(int mod) {
  const std::string n = std::to_string(mod);
  std::string text =
      "local zh = locale == \"zh\" or locale == \"zhr\"\r\n"
      "local function T(en, cn) return zh and cn or en end\r\n"
      "name = T(\"Generated Mod " +
      n + "\", \"" + Utf8(u8"生成的模组 ") + n + "\")\r\n" +
      "description = ChooseTranslationTable({[[A mod made for the benchmark.\r\nIt has two "
      "lines.]], zhr = [[" +
      Utf8(u8"为测试而生成的模组。") +
      "]]})\r\n"
      "author = \"bench\"\r\nversion = \"1.0." +
      n + "\"\r\napi_version = 10\r\n" +
      "forumthread = \"\"\r\npriority = " + std::to_string(mod % 7) +
      "\r\ndst_compatible = true\r\n" +
      (NeedsEveryClient(mod) ? "all_clients_require_mod = true\r\n"
                             : "client_only_mod = true\r\n") +
      "icon_atlas = \"modicon.xml\"\r\nicon = \"modicon.tex\"\r\n"
      "server_filter_tags = {\"bench\", \"generated\"}\r\n"
      "local function Toggle(name, en, cn, default)\r\n"
      "  return { name = name, label = T(en, cn), hover = T(\"Turns \" .. en .. \" on or off\", "
      "cn),\r\n"
      "           options = { {description = T(\"On\", \"" +
      Utf8(u8"开") +
      "\"), data = true},\r\n"
      "                       {description = T(\"Off\", \"" +
      Utf8(u8"关") +
      "\"), data = false} },\r\n"
      "           default = default }\r\n"
      "end\r\n"
      "local function Range(name, en, from, to, step, default)\r\n"
      "  local choices = {}\r\n"
      "  for value = from, to, step do\r\n"
      "    choices[#choices + 1] = {description = (\"%d\"):format(value), data = value}\r\n"
      "  end\r\n"
      "  return { name = name, label = en, options = choices, default = default }\r\n"
      "end\r\n"
      "local function Header(title) return { name = \"\", label = title, options = {{description = "
      "\"\", data = 0}}, default = 0 } end\r\n"
      "configuration_options = {\r\n"
      "  Header(T(\"General\", \"" +
      Utf8(u8"通用") + "\")),\r\n";
  const int options = 30 + mod % 10;
  for (int i = 0; i < options; ++i) {
    const std::string o = std::to_string(i);
    text += i % 3 == 0 ? "  Range(\"range_" + o + "\", \"Range " + o + "\", 0, 100, 10, 50),\r\n"
                       : "  Toggle(\"toggle_" + o + "\", \"Toggle " + o + "\", \"" +
                             Utf8(u8"开关 ") + o + "\", " + (i % 2 ? "true" : "false") + "),\r\n";
  }
  return text + "}\r\n";
}

TreeSize MakeModTree(const fs::path& mods, int count) {
  for (int mod = 0; mod < count; ++mod) {
    const fs::path folder = mods / ModFolderName(mod);
    WriteFile(folder / "modinfo.lua", ModInfoText(mod));
    WriteFile(folder / "modmain.lua", LuaCode(mod, 0, SizeBetween(mod, 0, 2000, 16000)));
    WriteFile(folder / "modicon.tex", Binary(mod, 1, 21968));  // 128 x 128, DXT5 with mipmaps
    WriteFile(folder / "modicon.xml", AtlasXml("modicon.tex"));
    int file = 2;
    const struct {
      const char* folder;
      int files;
      size_t from, to;
    } scripts[] = {{"scripts", 3, 800, 8000},
                   {"scripts/prefabs", 4, 2000, 10000},
                   {"scripts/components", 2, 1000, 6000}};
    for (const auto& place : scripts) {
      for (int i = 0; i < place.files; ++i, ++file) {
        WriteFile(folder / place.folder / ("part" + std::to_string(i) + ".lua"),
                  LuaCode(mod, file, SizeBetween(mod, file, place.from, place.to)));
      }
    }
    for (int i = 0; i < 3; ++i, ++file) {
      const std::string texture = "item" + std::to_string(i) + ".tex";
      const fs::path images = folder / "images" / "inventoryimages";
      WriteFile(images / texture, Binary(mod, file, SizeBetween(mod, file, 4000, 22000)));
      WriteFile(images / ("item" + std::to_string(i) + ".xml"), AtlasXml(texture));
    }
    for (int i = 0; i < 3; ++i, ++file) {
      WriteFile(folder / "anim" / ("item" + std::to_string(i) + ".zip"),
                Binary(mod, file, SizeBetween(mod, file, 8000, 64000)));
    }
  }
  return SizeOfTree(mods / ModFolderName(0));
}

TreeSize SizeOfTree(const fs::path& folder) {
  TreeSize size;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    ++size.files;
    size.bytes += entry.file_size();
  }
  return size;
}

}  // namespace bench

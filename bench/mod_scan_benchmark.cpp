// Times the mod scan as start-up runs it over a generated client mods folder: 1,000 mod folders,
// each with a modinfo.lua and 20 other .lua files; and the reading of single hard modinfo.lua files
// (huge, deeply nested, unclosed). The
// tree is made in the folder given as the first argument (if it is not there yet) and left there,
// so bench/compare.sh can time other tools over the same files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "mods/mod_scan.h"
#include "platform/native_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMods = 1000;
constexpr int kOtherFiles = 20;

void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A modinfo.lua as published mods write them; two mods in three need every client.
std::string ModInfo(int mod) {
  std::string n = std::to_string(mod);
  return "name = \"Generated Mod " + n + "\"\r\n" +
         "description = [[A mod made for the benchmark.\r\nIt has two lines.]]\r\n"
         "author = \"bench\"\r\nversion = \"1.0." +
         n + "\"\r\napi_version = 10\r\n" + "dst_compatible = true\r\n" +
         (mod % 3 == 0 ? "client_only_mod = true\r\n" : "all_clients_require_mod = true\r\n") +
         "configuration_options =\r\n{\r\n    {\r\n        name = \"option\",\r\n"
         "        label = \"Option\",\r\n        options = {\r\n"
         "            {description = \"On\", data = true},\r\n"
         "            {description = \"Off\", data = false},\r\n        },\r\n"
         "        default = true,\r\n    },\r\n}\r\n";
}

// Mod folders hold their code in the folder and in scripts\ and scripts\prefabs\.
void MakeTree(const fs::path& mods) {
  for (int mod = 0; mod < kMods; ++mod) {
    fs::path folder = mods / ("workshop-" + std::to_string(1000000 + mod));
    WriteFile(folder / "modinfo.lua", ModInfo(mod));
    for (int file = 0; file < kOtherFiles; ++file) {
      fs::path place = file < 4    ? folder
                       : file < 12 ? folder / "scripts"
                                   : folder / "scripts" / "prefabs";
      WriteFile(place / ("file" + std::to_string(file) + ".lua"),
                "local x = " + std::to_string(file) + "\nreturn x\n");
    }
  }
}

Text gModsFolder;

void ModScan(benchmark::State& state) {
  size_t rows = 0;
  for (auto _ : state) rows = ScanMods(gModsFolder).size();
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["files"] = kMods * (kOtherFiles + 1);
}
BENCHMARK(ModScan)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string Repeated(const std::string& piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

constexpr size_t kTenMegabytes = 10 << 20;

// modinfo.lua files that no author means to write, each read whole (the flag stands first, so
// the name must be looked for to the end).
struct HardFile {
  const char* name;
  std::string content;
};

const std::vector<HardFile>& HardFiles() {
  static const std::vector<HardFile> files = [] {
    const std::string flag = "all_clients_require_mod = true\n";
    const std::string mega(1 << 20, 'x');
    return std::vector<HardFile>{
        {"1 MB name, closed", flag + "name = \"" + mega + "\""},
        {"1 MB name, unclosed", flag + "name = \"" + mega},
        {"10 MB of statements", flag + Repeated("x = y; ", kTenMegabytes / 7) + "name = \"End\""},
        {"10 MB unclosed string", flag + "name = \"" + std::string(kTenMegabytes, 'x')},
        {"10 MB unclosed long comment", flag + "--[==[" + std::string(kTenMegabytes, 'x')},
        {"100,000 nested parentheses",
         flag + "name = " + Repeated("(", 100000) + "\"Deep\"" + Repeated(")", 100000)},
        {"10 MB of open parentheses", flag + "name = " + std::string(kTenMegabytes, '(')},
        {"10 MB of open braces", "name = \"M\" t = " + std::string(kTenMegabytes, '{') + flag},
        {"10 MB of concatenations", flag + "a = \"" + mega + "\"\n" +
                                        Repeated("a = a .. a\n", kTenMegabytes / 10) + "name = a"},
        {"10 MB of comparisons of 1 MB texts",
         flag + "a = \"" + mega + "\" b = \"" + mega.substr(1) + "y\"\n" +
             Repeated("c = a == b ", kTenMegabytes / 11) + "name = \"Compared\""},
    };
  }();
  return files;
}

// One hard file, by its index in HardFiles().
void HardModInfo(benchmark::State& state) {
  const HardFile& file = HardFiles()[static_cast<size_t>(state.range(0))];
  state.SetLabel(file.name);
  const Text path = gModsFolder + "\\hard\\modinfo.lua";
  WriteFile(platform::NativePath(path), file.content);
  std::optional<ModRow> row;
  for (auto _ : state) row = ReadModInfo("modinfo.lua", path, gModsFolder);
  state.counters["name bytes"] = row ? static_cast<double>(row->name.size()) : 0.0;
  state.counters["file bytes"] = static_cast<double>(file.content.size());
  // The mod scan must keep seeing the generated mods alone.
  fs::remove_all(platform::NativePath(FolderOfPath(path)));
}
BENCHMARK(HardModInfo)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [benchmark options] <tree folder>\n", argv[0]);
    return 2;
  }
  fs::path root = fs::absolute(argv[1]);
  if (!fs::exists(root / "mods")) MakeTree(root / "mods");
  gModsFolder = platform::PathText(root) + "\\mods";
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

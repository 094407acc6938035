// Times the mod scan as start-up runs it over the generated client mods folder of 1,000 mods
// (bench/mod_tree.h), the Lua part of it alone, and scans of a folder holding one hard modinfo.lua
// (huge, deeply nested, unclosed, endless, a pattern that backtracks for minutes). The tree is made
// in the folder given as the first argument (if it is not there yet) and left there. The listing
// beside its floors is listing_benchmark's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/mod_tree.h"
#include "mods/mod_info_job.h"
#include "mods/mod_reader.h"
#include "mods/mod_scan.h"
#include "platform/files.h"
#include "platform/native_paths.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

Text gModsFolder;

void ModScanOfTheTree(benchmark::State& state) {
  size_t rows = 0;
  for (auto _ : state) {
    const ModScan scan =
        ScanMods({{gModsFolder, false}}, ReadingProcessCommand(platform::ExecutablePath()));
    rows = scan.mods.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ModScanOfTheTree)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Lua part of the scan alone: every modinfo.lua of the tree run in this process, one after
// another, in one sandbox.
void RunEveryModInfo(benchmark::State& state) {
  std::vector<std::pair<Text, Text>> files;  // path, folder name
  for (int mod = 0; mod < bench::kTreeMods; ++mod) {
    const Text folder = bench::ModFolderName(mod);
    files.emplace_back(gModsFolder + "\\" + folder + "\\modinfo.lua", folder);
  }
  LuaSandbox sandbox;
  size_t options = 0;
  for (auto _ : state) {
    options = 0;
    for (const auto& [path, folder] : files) {
      options += ReadModInfoFile(path, folder, sandbox, true).info.options.size();
    }
  }
  state.counters["options"] = static_cast<double>(options);
}
BENCHMARK(RunEveryModInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        {"an endless loop", flag + "name = \"Loop\" while true do end"},
        {"a table without end", flag + "local t = {} for i = 1, 1e9 do t[i] = {i} end"},
        {"a string of 2 GB", flag + "local s = (\"x\"):rep(2^31)"},
        {"a string that doubles", flag + "local s = \"x\" while true do s = s .. s end"},
        {"endless recursion", flag + "local function f() return 1 + f() end f()"},
        {"a pattern that backtracks for minutes",
         flag + "local s = (\"a\"):rep(25):find((\"a*\"):rep(12) .. \"b\")"},
    };
  }();
  return files;
}

// A scan of a mods folder that holds one hard file, by its index in HardFiles(): the reading
// process started, the file read or given up, the process ended.
void ScanOfOneHardModInfo(benchmark::State& state) {
  const HardFile& file = HardFiles()[static_cast<size_t>(state.range(0))];
  state.SetLabel(file.name);
  const Text mods = gModsFolder + "-hard";
  WriteFile(platform::NativePath(mods + "\\hard\\modinfo.lua"), file.content);
  ModScan scan;
  for (auto _ : state) {
    scan = ScanMods({{mods, false}}, ReadingProcessCommand(platform::ExecutablePath()));
  }
  state.counters["rows"] = static_cast<double>(scan.mods.size());
  state.counters["unread"] = static_cast<double>(scan.unread.size());
  state.counters["file bytes"] = static_cast<double>(file.content.size());
  fs::remove_all(platform::NativePath(mods));
}
BENCHMARK(ScanOfOneHardModInfo)
    ->DenseRange(0, 15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The scan starts this program again as its reading process.
  if (IsReadingProcessCall(argc, argv)) return RunLuaJobService({ModInfoJob()});
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [benchmark options] <tree folder>\n", argv[0]);
    return 2;
  }
  fs::path root = fs::absolute(argv[1]);
  if (!fs::exists(root / "mods")) bench::MakeModTree(root / "mods");
  gModsFolder = platform::PathText(root) + "\\mods";
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Times the mod copies of a generation beside `cp -r` of the same folders, in one run, over the
// generated client of 1,000 mods (bench/mod_tree.h; the two in three that every client needs are
// ticked): the first generation into an empty server, and a generation again with nothing
// changed. Each figure is the median of the runs after a first one, which warms the page cache;
// within a run cp and the generations take turns, so a busy machine slows them alike.
//   generate_benchmark <work folder> [runs, default 7]
//   generate_benchmark --once <work folder>   one first generation alone, for a profiler
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/mod_tree.h"
#include "cluster/generate.h"
#include "cluster/owner_table.h"
#include "cluster/server_mods_setup.h"
#include "platform/files.h"
#include "platform/native_paths.h"

namespace {

namespace fs = std::filesystem;

struct Timing {
  double wall = 0;
  double cpu = 0;  // user and system, of this process and the programs it waited for
};

double CpuSeconds() {
  double seconds = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    struct rusage usage {};
    getrusage(who, &usage);
    seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  return seconds;
}

Timing Time(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuSeconds() - cpu};
}

Timing Median(std::vector<Timing> values) {
  Timing median;
  std::sort(values.begin(), values.end(), [](Timing a, Timing b) { return a.wall < b.wall; });
  median.wall = values[values.size() / 2].wall;
  std::sort(values.begin(), values.end(), [](Timing a, Timing b) { return a.cpu < b.cpu; });
  median.cpu = values[values.size() / 2].cpu;
  return median;
}

void Print(const char* what, Timing timing, Timing copy) {
  std::printf("%-28s %7.1f ms wall %5.2fx   %7.1f ms cpu %5.2fx\n", what, timing.wall * 1000,
              timing.wall / copy.wall, timing.cpu * 1000, timing.cpu / copy.cpu);
}

}  // namespace

int main(int argc, char** argv) {
  // The owner's Lua files of a second generation run in a reading process of this program's own.
  if (IsReadingProcessCall(argc, argv)) return RunLuaJobService({OwnerTableJob(), ServerModsSetupJob()});
  const bool once = argc == 3 && std::string(argv[1]) == "--once";
  if (argc < 2 || argc > 3 || (argc == 3 && !once && std::atoi(argv[2]) < 1)) {
    std::fprintf(stderr, "usage: %s <work folder> [runs] | --once <work folder>\n", argv[0]);
    return 2;
  }
  const fs::path work = fs::absolute(argv[once ? 2 : 1]);
  const int runs = once ? 0 : argc == 3 ? std::atoi(argv[2]) : 7;
  const fs::path client = work / "client";
  if (!fs::exists(client / "mods")) bench::MakeModTree(client / "mods");

  std::string copyCommand = "cp -r";
  GenerateRequest request;
  request.reader = ReadingProcessCommand(platform::ExecutablePath());
  for (int mod = 0; mod < bench::kTreeMods; ++mod) {
    if (!bench::NeedsEveryClient(mod)) continue;
    copyCommand += " '" + (client / "mods" / bench::ModFolderName(mod)).string() + "'";
    request.form.modKeys.push_back(bench::ModFolderName(mod));
  }
  request.clientRoot = platform::PathText(client);
  request.runFolder = platform::PathText(work);
  request.clusterKey = "benchmarkclust";
  request.serverCopy = false;

  std::vector<Timing> copy, first, again;
  bench::TreeSize copied{};
  for (int run = 0; run <= runs; ++run) {
    const fs::path copyFolder = work / ("cp-" + std::to_string(run));
    const fs::path server = work / ("server-" + std::to_string(run));
    fs::remove_all(copyFolder);
    fs::remove_all(server);
    fs::create_directories(copyFolder);
    fs::create_directories(server / "mods");
    request.serverRoot = platform::PathText(server);
    const Timing copyTiming = once ? Timing() : Time([&] {
      if (std::system((copyCommand + " '" + copyFolder.string() + "'").c_str()) != 0) std::exit(1);
    });
    GenerateReport report;
    const Timing firstTiming = Time([&] { report = Generate(request); });
    if (once) {
      std::printf("first generation %.1f ms wall, %.1f ms cpu\n", firstTiming.wall * 1000,
                  firstTiming.cpu * 1000);
      return Succeeded(report) ? 0 : 1;
    }
    const Timing againTiming = Time([&] { report = Generate(request); });
    if (!Succeeded(report)) {
      std::fprintf(stderr, "the generation failed\n");
      return 1;
    }
    copied = bench::SizeOfTree(server / "mods");
    fs::remove_all(copyFolder);
    fs::remove_all(server);
    if (run == 0) continue;  // warms the page cache
    copy.push_back(copyTiming);
    first.push_back(firstTiming);
    again.push_back(againTiming);
  }
  const Timing cp = Median(copy);
  std::printf("mods copied: %d (%llu files, %.1f MB); medians of %d runs, and the ratio to cp -r\n",
              static_cast<int>(request.form.modKeys.size()),
              static_cast<unsigned long long>(copied.files),
              static_cast<double>(copied.bytes) / 1e6, runs);
  Print("cp -r", cp, cp);
  Print("first generation", Median(first), cp);
  Print("generation, nothing changed", Median(again), cp);
  return 0;
}

// Times the mod copies of a generation beside `cp -r` of the same folders, in one run, over a
// generated client of 1,000 mods (two in three need every client, 21 files each, about 94 MB):
// the first generation into an empty server, and a generation again with nothing changed. Each
// figure is the median of five runs, the page cache warm.
//   generate_benchmark <work folder>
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

#include "cluster/generate.h"
#include "cluster/owner_table.h"
#include "platform/files.h"
#include "platform/native_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMods = 1000;
constexpr int kFilesPerMod = 21;
constexpr size_t kFileBytes = 4480;

std::string ModFolder(int mod) {
  return "workshop-" + std::to_string(1000000 + mod);
}

bool NeedsEveryClient(int mod) {
  return mod % 3 != 0;
}

void MakeTree(const fs::path& mods) {
  for (int mod = 0; mod < kMods; ++mod) {
    const fs::path folder = mods / ModFolder(mod);
    fs::create_directories(folder / "scripts" / "prefabs");
    std::string modinfo =
        "name = \"Generated Mod " + std::to_string(mod) + "\"\n" +
        (NeedsEveryClient(mod) ? "all_clients_require_mod = true\n" : "client_only_mod = true\n");
    modinfo.resize(kFileBytes, '-');
    std::ofstream(folder / "modinfo.lua", std::ios::binary) << modinfo;
    for (int file = 1; file < kFilesPerMod; ++file) {
      const fs::path place = file < 5    ? folder
                             : file < 12 ? folder / "scripts"
                                         : folder / "scripts" / "prefabs";
      std::string content = "local x = " + std::to_string(file) + "\n";
      while (content.size() < kFileBytes) content += "-- padding of a generated mod file --\n";
      content.resize(kFileBytes);
      std::ofstream(place / ("file" + std::to_string(file) + ".lua"), std::ios::binary) << content;
    }
  }
}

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
  if (IsReadingProcessCall(argc, argv)) return RunLuaJobService({OwnerTableJob()});
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <work folder>\n", argv[0]);
    return 2;
  }
  const fs::path work = fs::absolute(argv[1]);
  const fs::path client = work / "client";
  if (!fs::exists(client / "mods")) MakeTree(client / "mods");

  std::string copyCommand = "cp -r";
  GenerateRequest request;
  request.reader = ReadingProcessCommand(platform::ExecutablePath());
  for (int mod = 0; mod < kMods; ++mod) {
    if (!NeedsEveryClient(mod)) continue;
    copyCommand += " '" + (client / "mods" / ModFolder(mod)).string() + "'";
    request.form.modKeys.push_back(ModFolder(mod));
  }
  request.clientRoot = platform::PathText(client);
  request.runFolder = platform::PathText(work);
  request.clusterKey = "benchmarkclust";
  request.serverCopy = false;

  std::vector<Timing> copy, first, again;
  for (int run = 0; run < 6; ++run) {
    const fs::path copied = work / ("cp-" + std::to_string(run));
    const fs::path server = work / ("server-" + std::to_string(run));
    fs::remove_all(copied);
    fs::remove_all(server);
    fs::create_directories(copied);
    fs::create_directories(server / "mods");
    request.serverRoot = platform::PathText(server);
    const Timing copyTiming = Time([&] {
      if (std::system((copyCommand + " '" + copied.string() + "'").c_str()) != 0) std::exit(1);
    });
    GenerateReport report;
    const Timing firstTiming = Time([&] { report = Generate(request); });
    const Timing againTiming = Time([&] { report = Generate(request); });
    if (!Succeeded(report)) {
      std::fprintf(stderr, "the generation failed\n");
      return 1;
    }
    fs::remove_all(copied);
    fs::remove_all(server);
    if (run == 0) continue;  // warms the page cache
    copy.push_back(copyTiming);
    first.push_back(firstTiming);
    again.push_back(againTiming);
  }
  const Timing cp = Median(copy);
  std::printf("mods copied: %d (%d files); medians of five runs, and the ratio to cp -r\n",
              static_cast<int>(request.form.modKeys.size()),
              static_cast<int>(request.form.modKeys.size()) * kFilesPerMod);
  Print("cp -r", cp, cp);
  Print("first generation", Median(first), cp);
  Print("generation, nothing changed", Median(again), cp);
  return 0;
}

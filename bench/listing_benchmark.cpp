// Times the listing of the generated client's 1,000 mods (ScanMods as start-up runs it, the
// reading process included) beside its floors, in one run: stock Lua 5.1 (`lua5.1`) reading and
// running the same modinfo.lua files one after another in one process, each in a fresh
// environment of what the game gives a modinfo.lua; and `cat` of the same files. Then where the
// listing's time goes: the program's own side and the reading process's (processor time), the
// reading process started and ended for one small file, and the same files run by this process's
// sandbox without the reading process, in one Lua state and in a state per file.
// Each figure is the median of the runs after a first one, which warms the page cache; the
// programs are run in turn within each run, so a busy machine slows them alike.
//   listing_benchmark <tree folder> [runs, default 7]
// The tree is made in the folder (if it is not there yet) and left there.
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
#include "lua/lua_job_service.h"
#include "mods/mod_info_job.h"
#include "mods/mod_reader.h"
#include "mods/mod_scan.h"
#include "platform/files.h"
#include "platform/native_paths.h"

namespace {

namespace fs = std::filesystem;

// The loop the listing is measured against: what the game does with each modinfo.lua, nothing
// more (a fresh environment holding folder_name, locale and ChooseTranslationTable).
constexpr const char* kBareLoop = R"(local list = ...
local listed = 0
for line in io.lines(list) do
  local path, folder = line:match("^(.*)\t(.*)$")
  local file = assert(io.open(path, "rb"))
  local text = file:read("*a")
  file:close()
  local env = {folder_name = folder, locale = "zh"}
  env.ChooseTranslationTable = function(t) return t[env.locale] or t[1] end
  local chunk = loadstring(text, "@" .. path)
  if chunk then
    setfenv(chunk, env)
    if pcall(chunk) and env.name then listed = listed + 1 end
  end
end
io.write(listed, "\n")
)";

struct Timing {
  double wall = 0;
  double self = 0;      // processor time of this process
  double children = 0;  // of the programs it started and waited for
};

double Seconds(const struct timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

double CpuOf(int who) {
  struct rusage usage {};
  getrusage(who, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

Timing Time(const std::function<void()>& work) {
  const double self = CpuOf(RUSAGE_SELF), children = CpuOf(RUSAGE_CHILDREN);
  const auto start = std::chrono::steady_clock::now();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuOf(RUSAGE_SELF) - self, CpuOf(RUSAGE_CHILDREN) - children};
}

double MedianOf(std::vector<Timing> values, double Timing::*field) {
  std::sort(values.begin(), values.end(),
            [field](const Timing& a, const Timing& b) { return a.*field < b.*field; });
  return values[values.size() / 2].*field;
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// The path in single quotes for the shell (GCC 12 takes "'" + path for an overlapping copy).
std::string Quoted(const fs::path& path) {
  std::string quoted(1, '\'');
  quoted.append(path.string()).push_back('\'');
  return quoted;
}

}  // namespace

int main(int argc, char** argv) {
  // The scan starts this program again as its reading process.
  if (IsReadingProcessCall(argc, argv)) return RunLuaJobService({ModInfoJob()});
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <tree folder> [runs]\n", argv[0]);
    return 2;
  }
  const fs::path root = fs::absolute(argv[1]);
  const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 7;
  const fs::path mods = root / "mods";
  if (!fs::exists(mods)) bench::MakeModTree(mods);
  const Text modsFolder = platform::PathText(mods);

  // The files, in the order the scan reads them; for the loop with each mod's folder name.
  std::vector<std::string> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(mods)) {
    if (fs::exists(entry.path() / "modinfo.lua")) folders.push_back(entry.path().filename());
  }
  std::sort(folders.begin(), folders.end());
  std::string catCommand = "cat";
  {
    std::ofstream list(root / "modinfo-files.txt", std::ios::binary);
    for (const std::string& folder : folders) {
      list << (mods / folder / "modinfo.lua").string() << '\t' << folder << '\n';
      catCommand.append(" ").append(Quoted(mods / folder / "modinfo.lua"));
    }
    std::ofstream(root / "bare_loop.lua", std::ios::binary) << kBareLoop;
  }
  catCommand += " >/dev/null";
  const std::string luaCommand = "lua5.1 " + Quoted(root / "bare_loop.lua") + " " +
                                 Quoted(root / "modinfo-files.txt") + " >/dev/null";
  const ReaderCommand reader = ReadingProcessCommand(platform::ExecutablePath());
  // The reading process starts with the first file: a scan of one small mod is its start.
  const fs::path oneMod = root / "one-mod";
  fs::create_directories(oneMod / "workshop-1");
  std::ofstream(oneMod / "workshop-1" / "modinfo.lua", std::ios::binary)
      << "name = \"One\"\nall_clients_require_mod = true\n";

  std::vector<Timing> cat, lua, scan, start, oneState, statePerFile;
  size_t rows = 0;
  const auto inProcess = [&](bool statePerFileWanted) {
    LuaSandbox shared;
    for (const std::string& folder : folders) {
      const Text path = modsFolder + "\\" + folder + "\\modinfo.lua";
      if (statePerFileWanted) {
        LuaSandbox own;
        ReadModInfoFile(path, folder, own, false);
      } else {
        ReadModInfoFile(path, folder, shared, false);
      }
    }
  };
  for (int run = 0; run <= runs; ++run) {
    const Timing c = Time([&] { Run(catCommand); });
    const Timing l = Time([&] { Run(luaCommand); });
    const Timing s = Time([&] { rows = ScanMods({{modsFolder, false}}, reader).mods.size(); });
    const Timing p = Time([&] { ScanMods({{platform::PathText(oneMod), false}}, reader); });
    const Timing o = Time([&] { inProcess(false); });
    const Timing f = Time([&] { inProcess(true); });
    if (run == 0) continue;  // warms the page cache
    cat.push_back(c);
    lua.push_back(l);
    scan.push_back(s);
    start.push_back(p);
    oneState.push_back(o);
    statePerFile.push_back(f);
  }

  const double floor = MedianOf(lua, &Timing::wall);
  const double catWall = MedianOf(cat, &Timing::wall);
  std::printf("%zu modinfo.lua files, %zu mods listed; medians of %d runs\n", folders.size(), rows,
              runs);
  std::printf("%-44s %8s %7s %7s %10s %10s\n", "", "wall ms", "/ lua", "/ cat", "own cpu ms",
              "child cpu");
  const auto print = [&](const char* what, const std::vector<Timing>& timings) {
    const double wall = MedianOf(timings, &Timing::wall);
    std::printf("%-44s %8.1f %6.2fx %6.2fx %10.1f %10.1f\n", what, wall * 1000, wall / floor,
                wall / catWall, MedianOf(timings, &Timing::self) * 1000,
                MedianOf(timings, &Timing::children) * 1000);
  };
  print("listing (ScanMods, reading process)", scan);
  print("lua5.1 loop over the same files", lua);
  print("cat of the same files", cat);
  std::printf("where the listing's time goes:\n");
  print("  reading process started, one file, ended", start);
  print("  the files in this process, one Lua state", oneState);
  print("  the files in this process, a state per file", statePerFile);
  return 0;
}

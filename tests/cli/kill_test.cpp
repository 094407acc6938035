// tamberlode-cli ended at random points of its work (kill -9): every file of the server's mods and
// of both clusters is then the old one or the new one in full, and the next run finishes the job.
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/native_paths.h"
#include "platform/staging.h"
#include "tests/cli/cli_fixture.h"

namespace {

// Files large enough that a run spends most of its time inside one of them.
constexpr int kMods = 10;
constexpr int kFilesPerMod = 4;
constexpr size_t kFileBytes = 512 * 1024;

// One version of every mod file: its own bytes, so each file tells which version it is.
void WriteClientVersion(const Text& client, char version, size_t fileBytes = kFileBytes) {
  for (int mod = 0; mod < kMods; ++mod) {
    const Text folder = client + "\\mods\\workshop-" + IntToText(mod);
    WriteTestFile(folder + "\\modinfo.lua",
                  "name = \"Mod " + IntToText(mod) + "\"\nall_clients_require_mod = true\n");
    for (int file = 0; file < kFilesPerMod; ++file) {
      const std::string line =
          std::string(1, version) + " " + IntToText(mod) + "/" + IntToText(file) + "\n";
      std::string content;
      while (content.size() < fileBytes) content += line;
      WriteTestFile(folder + "\\scripts\\file" + IntToText(file) + ".lua", content);
    }
  }
}

// Starts the program and ends it with SIGKILL after the delay (or lets it end first).
void RunAndKill(const Text& program, const std::vector<std::string>& arguments,
                std::chrono::microseconds delay) {
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t child = StartProcess(program, arguments, null, null);
  close(null);
  ASSERT_GT(child, 0);
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

using Snapshot = std::map<std::string, std::string>;

bool IsTemporary(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return IsTemporaryName(path.substr(slash == std::string::npos ? 0 : slash + 1));
}

using KillTest = CliTest;

TEST_F(KillTest, EveryFileIsTheOldOrTheNewOneWhereverTheRunEnds) {
  WriteClientVersion(Folder("clientA"), 'A');
  WriteClientVersion(Folder("clientB"), 'B');
  MakeTestFolders(Folder("server\\mods"));
  const Text run = NewCliRun("run", Settings(Text(), Text()));
  const Text documents = Folder("home\\Documents\\Klei\\DoNotStarveTogetherRail\\MyDediServer");
  const auto arguments = [&](int round) {
    std::vector<std::string> list = {"generate",
                                     "--client",
                                     Arg(Folder(round % 2 == 0 ? "clientA" : "clientB")),
                                     "--server",
                                     Arg(Folder("server")),
                                     "--token",
                                     "token-" + std::to_string(round)};
    for (int mod = 1; mod <= kMods; ++mod) {
      list.push_back("--mod");
      list.push_back(std::to_string(mod));
    }
    return list;
  };
  const auto snapshot = [&] {
    Snapshot all;
    for (const auto& [place, root] : {std::pair<std::string, Text>{"server/", Folder("server")},
                                      {"local/", OwnClusterIn(run)},
                                      {"documents/", documents}}) {
      for (const auto& [path, content] : TreeSnapshot(root)) all[place + path] = content;
    }
    return all;
  };

  // A whole run first, timed, so the ends fall inside the work.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunCli(run, arguments(0)).exitCode, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);

  std::random_device device;
  const unsigned seed = device();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> delay(0, whole.count());
  for (int round = 1; round <= 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    const Snapshot before = snapshot();
    {
      const CliRunEnvironment environment(run);
      RunAndKill(run + "\\tamberlode-cli", arguments(round),
                 std::chrono::microseconds(delay(random)));
    }
    const Snapshot ended = snapshot();
    const ProcessResult again = RunCli(run, arguments(round));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const Snapshot after = snapshot();

    for (const auto& [path, content] : ended) {
      if (IsTemporary(path)) continue;  // the ended run's own, removed by the next one
      const auto old = before.find(path);
      const auto next = after.find(path);
      EXPECT_TRUE((old != before.end() && old->second == content) ||
                  (next != after.end() && next->second == content))
          << path << " is neither the old nor the new file";
    }
    for (const auto& [path, content] : before) {
      EXPECT_TRUE(ended.count(path) == 1) << path << " was lost";
    }
    for (const auto& [path, content] : after) {
      EXPECT_FALSE(IsTemporary(path)) << path << " was left by the ended run";
    }
    if (HasFailure()) break;
  }
}

// Whether one of the program's temporary files stands in a mod's folder under the mods folder:
// its copies have begun. (The trial file of its folder check stands in the mods folder itself.)
bool CopiesHaveBegun(const std::filesystem::path& mods) {
  std::error_code error;
  std::filesystem::recursive_directory_iterator entry(mods, error);
  for (; !error && entry != std::filesystem::recursive_directory_iterator();
       entry.increment(error)) {
    if (entry.depth() >= 1 && IsTemporaryName(entry->path().filename().string())) return true;
  }
  return false;
}

// Starts the program and sends it SIGINT, as Ctrl+C in its terminal does, as soon as its copies
// into the mods folder have begun (or lets it end first); its wait status. Watching for the copies,
// not waiting a time, puts the signal inside them however busy the machine is.
int RunAndInterruptDuringCopies(const Text& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& mods) {
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t child = StartProcess(program, arguments, null, null);
  close(null);
  if (child <= 0) return -1;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (CopiesHaveBegun(mods)) {
      kill(child, SIGINT);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return status;
}

// Ctrl+C during a generation asks it to stop as 取消 in the window does: the program ends by
// itself (1 when it stopped before the copies were put in place, 0 when they already were), every
// file is the old or the new one, and nothing of its own is left behind.
TEST_F(KillTest, CtrlCStopsTheGenerationAsCancelDoes) {
  // Files four times as large: the copies take long enough for a signal to fall inside them.
  WriteClientVersion(Folder("clientA"), 'A', 4 * kFileBytes);
  WriteClientVersion(Folder("clientB"), 'B', 4 * kFileBytes);
  MakeTestFolders(Folder("server\\mods"));
  const Text run = NewCliRun("run", Settings(Text(), Text()));
  const auto arguments = [&](int round) {
    std::vector<std::string> list = {"generate",
                                     "--client",
                                     Arg(Folder(round % 2 == 0 ? "clientA" : "clientB")),
                                     "--server",
                                     Arg(Folder("server")),
                                     "--no-server-copy"};
    for (int mod = 1; mod <= kMods; ++mod) {
      list.push_back("--mod");
      list.push_back(std::to_string(mod));
    }
    return list;
  };
  const auto snapshot = [&] {
    Snapshot all;
    for (const auto& [path, content] : TreeSnapshot(Folder("server")))
      all["server/" + path] = content;
    for (const auto& [path, content] : TreeSnapshot(OwnClusterIn(run)))
      all["local/" + path] = content;
    return all;
  };
  ASSERT_EQ(RunCli(run, arguments(0)).exitCode, 0);

  // Each round copies the other version of every file, so each has copies to interrupt.
  const std::filesystem::path mods = platform::NativePath(Folder("server\\mods"));
  int cancelled = 0;
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Snapshot before = snapshot();
    int status = 0;
    {
      const CliRunEnvironment environment(run);
      status = RunAndInterruptDuringCopies(run + "\\tamberlode-cli", arguments(round), mods);
    }
    const Snapshot ended = snapshot();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 1) {
      ++cancelled;
      EXPECT_EQ(ended, before) << "a cancelled generation changes nothing";
    } else {
      // Only when the copies were all in place before the signal was seen.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    for (const auto& [path, content] : ended) {
      EXPECT_FALSE(IsTemporary(path)) << path << " was left behind";
    }
    // The next run finishes the job.
    ASSERT_EQ(RunCli(run, arguments(round)).exitCode, 0);
    if (HasFailure()) break;
  }
  EXPECT_GT(cancelled, 0) << "no Ctrl+C fell inside the copies";
}

}  // namespace
#endif

// The reading process counts each file's time itself: a scan whose caller was busy elsewhere for
// a while still lists every mod, a modinfo.lua another program holds for a moment is read when it
// is let go, and a scan given up ends its process at once.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "mods/mod_info_job.h"
#include "mods/mod_scan.h"
#include "platform/files.h"
#include "platform/native_paths.h"
#include "platform/process_list.h"
#ifdef _WIN32
#include "platform/win32/wide.h"
#endif
#include "tests/support/faults.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kTimePerFile = 250ms;
// Long past the time per file, as a dialog opened or a window dragged during a scan.
constexpr auto kStall = 4 * kTimePerFile;

const std::vector<Text> kNames = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"};

// mods\m1 ... mods\m6, each a mod every client needs with its name from kNames.
Text WriteMods(const TempFolder& root) {
  const Text mods = root / "mods";
  for (size_t i = 0; i < kNames.size(); ++i) {
    WriteTestFile(mods + "\\m" + IntToText(static_cast<int>(i + 1)) + "\\modinfo.lua",
                  "name = \"" + kNames[i] + "\"\nall_clients_require_mod = true\n");
  }
  return mods;
}

// The ids of this test program's reading processes that run now.
std::vector<std::uint32_t> ReadingProcessIds() {
  const Text self = platform::ExecutablePath();
  std::vector<std::uint32_t> ids;
  for (const platform::ProcessRow& row : platform::RunningProcesses()) {
    if (row.executable == self && row.arguments &&
        std::find(row.arguments->begin(), row.arguments->end(), Text(kReadingArgument)) !=
            row.arguments->end()) {
      ids.push_back(row.id);
    }
  }
  return ids;
}

size_t ReadingProcesses() {
  return ReadingProcessIds().size();
}

TEST(ReadingProcessTest, ACallerStalledBetweenSendingAndCollectingLosesNoFile) {
  TempFolder root;
  const Text mods = WriteMods(root);
  std::vector<Text> names;
  {
    ModInfoJobs jobs(TestReader(), kTimePerFile);
    for (size_t i = 0; i < kNames.size(); ++i) {
      jobs.Submit(mods + "\\m" + IntToText(static_cast<int>(i + 1)) + "\\modinfo.lua",
                  "m" + IntToText(static_cast<int>(i + 1)), false);
    }
    std::this_thread::sleep_for(kStall);
    for (const ModInfoRead& read : jobs.Finish()) {
      ASSERT_TRUE(read.info) << read.path << " " << static_cast<int>(read.cause);
      names.push_back(read.info->name);
    }
  }
  EXPECT_EQ(names, kNames);
}

TEST(ReadingProcessTest, AScanWhoseCallerStallsOnEachModListsThemAll) {
  TempFolder root;
  const Text mods = WriteMods(root);
  std::vector<Text> seen;
  const ModScan scan = ScanMods(
      {{mods, false}}, TestReader(),
      [&](const ListedMod& mod) {
        seen.push_back(mod.name);
        // The window busy elsewhere while the answers of the next files wait.
        if (seen.size() <= 2) std::this_thread::sleep_for(kStall);
      },
      kTimePerFile);
  std::vector<Text> names;
  for (const ListedMod& mod : scan.mods) names.push_back(mod.name);
  EXPECT_EQ(names, kNames);
  EXPECT_EQ(seen, kNames);
  EXPECT_TRUE(scan.unread.empty());
}

TEST(ReadingProcessTest, AModInfoHeldForAMomentIsReadWhenLetGo) {
  TempFolder root;
  const Text mods = WriteMods(root);
  FileCallFaults faults;
  // Five refusals: about 300 ms of the file layer's retries.
  faults.Fail(platform::FileCall::Open, 5, FileFault::InUse, "m3\\modinfo.lua");
  const ModScan scan = ScanMods({{mods, false}}, TestReader());
  EXPECT_EQ(faults.Failed(platform::FileCall::Open), 5);
  std::vector<Text> names;
  for (const ListedMod& mod : scan.mods) names.push_back(mod.name);
  EXPECT_EQ(names, kNames);
  EXPECT_TRUE(scan.unread.empty());
}

TEST(ReadingProcessTest, AModInfoHeldForGoodIsNamedWithItsFault) {
  TempFolder root;
  const Text mods = WriteMods(root);
  FileCallFaults faults;
  faults.Fail(platform::FileCall::Open, -1, FileFault::InUse, "m2\\modinfo.lua");
  const ModScan scan = ScanMods({{mods, false}}, TestReader());
  EXPECT_EQ(scan.mods.size(), kNames.size() - 1);
  ASSERT_EQ(scan.unread.size(), 1u);
  EXPECT_EQ(scan.unread[0].path, mods + "\\m2\\modinfo.lua");
  EXPECT_EQ(scan.unread[0].cause, UnreadableCause::CannotOpen);
  EXPECT_EQ(scan.unread[0].fault, FileFault::InUse);
}

TEST(ReadingProcessTest, AScanGivenUpEndsItsProcessAtOnce) {
  TempFolder root;
  // A pattern that backtracks for minutes inside Lua's C code, with a time far beyond the test's.
  WriteTestFile(root / "slow\\modinfo.lua",
                "name = \"Slow\"\nlocal s = (\"a\"):rep(25):find((\"a*\"):rep(12) .. \"b\")\n");
  const size_t before = ReadingProcesses();
  {
    ModInfoJobs jobs(TestReader(), std::chrono::minutes(10));
    jobs.Submit(root / "slow\\modinfo.lua", "slow", false);
    EXPECT_TRUE(jobs.TakeDone().empty());
    EXPECT_EQ(ReadingProcesses(), before + 1);
  }
  EXPECT_EQ(ReadingProcesses(), before);
}

TEST(ReadingProcessTest, AReaderTheSystemWillNotStartIsSaidOnceWithItsCauseAndCode) {
  TempFolder root;
  const Text mods = WriteMods(root);
  // A text file where the program should be: Linux refuses to run a file without the right to,
  // Windows one that is no program.
  WriteTestFile(root / "reader.txt", "not a program\n");
  struct Case {
    Text executable;
    FileFault fault;
    std::uint32_t code;
  };
  const Case cases[] = {
      {root / "gone-reader.exe", FileFault::NotFound, 2},
#ifdef _WIN32
      {root / "reader.txt", FileFault::Other, 193},  // ERROR_BAD_EXE_FORMAT
#else
      {root / "reader.txt", FileFault::AccessDenied, 13},  // EACCES
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executable);
    const ModScan scan = ScanMods({{mods, false}}, ReaderCommand{c.executable, {}});
    EXPECT_TRUE(scan.mods.empty());
    EXPECT_TRUE(scan.unread.empty()) << "said once for the scan, not for each mod";
    EXPECT_TRUE(scan.readerNotStarted);
    EXPECT_EQ(scan.readerFault, c.fault);
    EXPECT_EQ(scan.readerFault.SystemError(), c.code);

    ListedMod mod;
    mod.key = "m1";
    mod.modinfoPath = mods + "\\m1\\modinfo.lua";
    const std::optional<UnreadableFile> options =
        ReadModOptions(mod, ReaderCommand{c.executable, {}});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->cause, UnreadableCause::ReaderNotStarted);
    EXPECT_EQ(options->fault.SystemError(), c.code);
  }
}

TEST(ReadingProcessTest, AStopAskedEndsTheJobInsideLuaAndItsProcessAtOnce) {
  TempFolder root;
  WriteTestFile(root / "slow\\modinfo.lua",
                "name = \"Slow\"\nlocal s = (\"a\"):rep(25):find((\"a*\"):rep(12) .. \"b\")\n");
  const size_t before = ReadingProcesses();
  std::atomic<bool> stop{false};
  std::thread asker([&] {
    std::this_thread::sleep_for(300ms);
    stop = true;
  });
  std::optional<UnreadableFile> unreadable;
  ListedMod mod;
  mod.key = "slow";
  mod.modinfoPath = root / "slow\\modinfo.lua";
  size_t whileStopping = 0;
  {
    // Without the stop it would wait ten minutes.
    ModInfoJobs jobs(TestReader(), std::chrono::minutes(10), [&] { return stop.load(); });
    jobs.Submit(mod.modinfoPath, mod.key, false);
    EXPECT_TRUE(jobs.Finish().empty());
    whileStopping = ReadingProcesses();
  }
  asker.join();
  EXPECT_EQ(whileStopping, before) << "the process ends when the stop is heard, not later";
  // A mod's options read stopped so stay unread, and are read when asked again.
  stop = true;
  unreadable = ReadModOptions(mod, TestReader(), [&] { return stop.load(); });
  EXPECT_FALSE(unreadable);
  EXPECT_FALSE(mod.optionsRead);
  EXPECT_EQ(ReadingProcesses(), before);
}

TEST(ReadingProcessTest, AReaderWhosePathIsPastTheOldLimitReadsMods) {
  TempFolder root;
  const Text mods = WriteMods(root);
  // Folders of 50 characters and a last one of at least 1 down to a program path of exactly 300,
  // past Windows' 260.
  Text reader = root.Path();
  const Text name = "reader.exe";
  while (reader.size() + 1 + 50 + 2 + name.size() + 1 <= 300) reader += "\\" + Text(50, 'd');
  reader += "\\" + Text(300 - reader.size() - 2 - name.size(), 'e') + "\\" + name;
  ASSERT_EQ(reader.size(), 300u);
  WriteTestFile(reader, ReadTestFile(platform::ExecutablePath()));
  std::filesystem::permissions(platform::NativePath(reader), std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  ReaderCommand command = TestReader();
  command.executable = reader;
  const ModScan scan = ScanMods({{mods, false}}, command);
  EXPECT_FALSE(scan.readerNotStarted) << static_cast<int>(scan.readerFault.SystemError());
  std::vector<Text> names;
  for (const ListedMod& mod : scan.mods) names.push_back(mod.name);
  EXPECT_EQ(names, kNames);
}

#ifdef _WIN32
// Whether the condition holds within ten seconds.
bool Within10s(const std::function<bool()>& condition) {
  for (int i = 0; i < 100; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return condition();
}

TEST(ReadingProcessTest, AReaderEndsWithItsProgramEvenWhenTheProgramIsKilled) {
  TempFolder root;
  const Text mods = WriteMods(root);
  const size_t before = ReadingProcesses();
  std::wstring commandLine = L"\"" + platform::Wide(platform::ExecutablePath()) + L"\" " +
                             platform::Wide(kHoldAStalledReader) + L" \"" +
                             platform::Wide(mods + "\\m1\\modinfo.lua") + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION holder{};
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &holder));
  CloseHandle(holder.hThread);
  const bool readerStarted = Within10s([&] { return ReadingProcesses() == before + 1; });
  // Its end alone does not show the job, as the reader may end for other causes here.
  BOOL inJob = FALSE;
  for (const std::uint32_t id : ReadingProcessIds()) {
    if (HANDLE reader = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id)) {
      IsProcessInJob(reader, nullptr, &inJob);
      CloseHandle(reader);
    }
  }
  // As Task Manager ends a program: no code of its own runs.
  TerminateProcess(holder.hProcess, 1);
  WaitForSingleObject(holder.hProcess, INFINITE);
  CloseHandle(holder.hProcess);
  ASSERT_TRUE(readerStarted);
  EXPECT_TRUE(inJob);
  EXPECT_TRUE(Within10s([&] { return ReadingProcesses() == before; }));
  // A reader left behind stalls for an hour: it is not left to the next test.
  if (ReadingProcesses() != before) {
    for (const std::uint32_t id : ReadingProcessIds()) {
      if (HANDLE left = OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
        TerminateProcess(left, 1);
        CloseHandle(left);
      }
    }
  }
}
#endif

}  // namespace

#include "platform/process_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/native_paths.h"
#include "tests/support/running_program.h"
#include "tests/support/test_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The rows of the process with that id: one while it runs.
std::vector<platform::ProcessRow> RowsOf(std::uint32_t id) {
  std::vector<platform::ProcessRow> rows;
  for (const platform::ProcessRow& row : platform::RunningProcesses()) {
    if (row.id == id) rows.push_back(row);
  }
  return rows;
}

TEST(ProcessListTest, ARunningProgramIsListedWithItsExecutableAndArguments) {
  TempFolder temp;
#ifdef _WIN32
  const Text executable = temp / "服务器 一\\bin64\\睡眠 程序.exe";
#else
  const Text executable = temp / "服务器 一\\bin64\\睡眠 程序";
#endif
  MakeTestFolders(temp / "服务器 一\\bin64");
  std::error_code error;
  std::filesystem::copy_file(platform::NativePath(SleeperBesideTests()),
                             platform::NativePath(executable), error);
  ASSERT_FALSE(error) << Utf8(SleeperBesideTests());

  std::uint32_t id = 0;
  {
    const RunningProgram program(executable, {"-cluster", "My Dedi", Utf8(u8"洞穴"), "a\"b", ""});
    id = program.Id();
    ASSERT_NE(id, 0u);
    const std::vector<platform::ProcessRow> rows = RowsOf(id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Utf8(rows[0].executable), Utf8(executable));
    EXPECT_EQ(rows[0].arguments,
              (std::vector<Text>{"-cluster", "My Dedi", "洞穴", "a\"b", Text()}));
  }
  // Killed and gone: no row of that program is left.
  for (const platform::ProcessRow& row : RowsOf(id)) {
    EXPECT_NE(Utf8(row.executable), Utf8(executable));
  }
}

TEST(ProcessListTest, ThisProgramIsListedAsItsOwnExecutable) {
#ifdef _WIN32
  const std::uint32_t own = GetCurrentProcessId();
#else
  const std::uint32_t own = static_cast<std::uint32_t>(getpid());
#endif
  const std::vector<platform::ProcessRow> rows = RowsOf(own);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Utf8(rows[0].executable), Utf8(platform::ExecutablePath()));
  EXPECT_TRUE(rows[0].arguments.has_value());
}

TEST(ProcessListTest, ExecutablesAreNamedAsTheSystemNamesThem) {
#ifdef _WIN32
  EXPECT_EQ(platform::ExecutableFileName("dontstarve_dedicated_server_nullrenderer"),
            "dontstarve_dedicated_server_nullrenderer.exe");
#else
  EXPECT_EQ(platform::ExecutableFileName("dontstarve_dedicated_server_nullrenderer"),
            "dontstarve_dedicated_server_nullrenderer");
#endif
}

}  // namespace

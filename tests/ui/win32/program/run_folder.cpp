#include "tests/ui/win32/program/run_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/ui/win32/support/windows_of.h"

namespace {

std::wstring programUnderTest;
std::wstring commandLineProgramUnderTest;

}  // namespace

const std::wstring& ProgramUnderTest() {
  return programUnderTest;
}

void SetProgramUnderTest(const std::wstring& path) {
  programUnderTest = path;
}

const std::wstring& CommandLineProgramUnderTest() {
  return commandLineProgramUnderTest;
}

void SetCommandLineProgramUnderTest(const std::wstring& path) {
  commandLineProgramUnderTest = path;
}

std::string Utf8(std::u8string_view text) {
  return std::string(text.begin(), text.end());
}

RunFolder::RunFolder() {
  MakeTestFolders(Run());
  MakeTestFolders(Client() + "\\mods");
  MakeTestFolders(Server() + "\\mods");
  EXPECT_TRUE(CopyFileW(programUnderTest.c_str(), platform::Wide(Program()).c_str(), TRUE));
}

void RunFolder::WriteSettings(bool withClient, bool withServer, const Text& clusterKey) {
  Text settings = "[1]\r\n";
  if (withClient) settings += "1=" + Client() + "\r\n";
  if (withServer) settings += "2=" + Server() + "\r\n";
  settings += "ClusterKey=" + clusterKey + "\r\n";
  WriteTestFile(Settings(), settings);
}

void RunFolder::AddClientMod(const Text& folder, const std::string& utf8Name,
                             bool requiredByClients) {
  const Text mod = Client() + "\\mods\\" + folder;
  WriteTestFile(mod + "\\modinfo.lua",
                "name = \"" + utf8Name + "\"\r\ndescription = \"x\"\r\nall_clients_require_mod = " +
                    (requiredByClients ? "true" : "false") + "\r\n");
  WriteTestFile(mod + "\\scripts\\main.lua", "print(\"" + folder + "\")\n");
}

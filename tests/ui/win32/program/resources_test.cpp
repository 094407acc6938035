// What both programs carry for Windows itself: a version Explorer shows, with who publishes them,
// and a manifest that lets paths past 260 characters through where the system allows them; the
// window program's declares it follows each monitor's DPI.
#include <windows.h>
// windows.h first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/win32/program/run_folder.h"

namespace {

// A string of the version resource's Chinese (PRC), Unicode block; empty when there is none.
std::wstring VersionString(const std::vector<char>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring query = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
  if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0) return {};
  return std::wstring(static_cast<const wchar_t*>(value));
}

std::string Manifest(const std::wstring& program) {
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return {};
  std::string text;
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    if (HGLOBAL loaded = LoadResource(module, found)) {
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return text;
}

}  // namespace

TEST(ProgramResources, BothProgramsCarryTheirVersionAndAreLongPathAware) {
  const std::wstring version(TAMBERLODE_VERSION,
                             TAMBERLODE_VERSION + sizeof TAMBERLODE_VERSION - 1);
  const struct {
    std::wstring program;
    const wchar_t* fileName;
  } programs[] = {{ProgramUnderTest(), L"tamberlode.exe"},
                  {CommandLineProgramUnderTest(), L"tamberlode-cli.exe"}};
  for (const auto& p : programs) {
    SCOPED_TRACE(std::string(p.program.begin(), p.program.end()));
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(p.program.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(p.program.c_str(), 0, size, info.data()));
    EXPECT_EQ(VersionString(info, L"ProductName"), L"Tamberlode");
    EXPECT_EQ(VersionString(info, L"CompanyName"), L"Tamberlode");
    EXPECT_EQ(VersionString(info, L"LegalCopyright"), L"Copyright (C) 2026 the Tamberlode authors");
    EXPECT_EQ(VersionString(info, L"FileVersion"), version);
    EXPECT_EQ(VersionString(info, L"ProductVersion"), version);
    EXPECT_EQ(VersionString(info, L"OriginalFilename"), p.fileName);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const std::wstring numbers = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, version);

    const std::string manifest = Manifest(p.program);
    EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">true</longPathAware>"),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
  }
  // Sharp at 125 % and 150 %: aware of each monitor's DPI, and no bitmap scaling of the system's.
  const std::string window = Manifest(ProgramUnderTest());
  EXPECT_NE(window.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                        "WindowsSettings\">PerMonitorV2</dpiAwareness>"),
            std::string::npos)
      << window;
  EXPECT_EQ(window.find("gdiScaling"), std::string::npos) << window;
}

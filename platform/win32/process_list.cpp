// Windows: the processes of a snapshot, each asked for its image and command line with the least
// access that tells them, so no elevation is needed.
// Services: RunningProcesses, ExecutableFileName.
#include <windows.h>
// windows.h first.
#include <shellapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <vector>

#include "platform/process_list.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

using QueryInformation = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// ntdll's NtQueryInformationProcess, looked up at run time: it is no part of the import
// libraries' documented set.
QueryInformation QueryInformationFunction() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return nullptr;
  // Through a plain function pointer, which converts to any other without a warning.
  return reinterpret_cast<QueryInformation>(
      reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "NtQueryInformationProcess")));
}

// Windows 8.1 and later hand out the command line to any handle that may query limited
// information.
std::optional<std::wstring> CommandLineByQuery(QueryInformation query, HANDLE process) {
  constexpr auto kCommandLineInformation = static_cast<PROCESSINFOCLASS>(60);
  std::vector<unsigned char> buffer(1024);
  for (int attempt = 0; attempt < 3; ++attempt) {
    ULONG needed = 0;
    const NTSTATUS status = query(process, kCommandLineInformation, buffer.data(),
                                  static_cast<ULONG>(buffer.size()), &needed);
    if (status >= 0) {
      const auto* line = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
      if (line->Buffer == nullptr) return std::wstring();
      return std::wstring(line->Buffer, line->Length / sizeof(wchar_t));
    }
    // STATUS_INFO_LENGTH_MISMATCH and its kin tell the size; any other status, no line.
    if (needed <= buffer.size()) return std::nullopt;
    buffer.resize(needed);
  }
  return std::nullopt;
}

template <typename T>
bool ReadFrom(HANDLE process, const void* address, T& into) {
  SIZE_T read = 0;
  return ReadProcessMemory(process, address, &into, sizeof into, &read) && read == sizeof into;
}

// Earlier systems: from the process's own parameters, which a process of the same user lets be
// read.
std::optional<std::wstring> CommandLineFromParameters(QueryInformation query, DWORD id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
  if (process == nullptr) return std::nullopt;
  std::optional<std::wstring> line;
  PROCESS_BASIC_INFORMATION basic{};
  PEB block{};
  RTL_USER_PROCESS_PARAMETERS parameters{};
  if (query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) >= 0 &&
      basic.PebBaseAddress != nullptr && ReadFrom(process, basic.PebBaseAddress, block) &&
      block.ProcessParameters != nullptr &&
      ReadFrom(process, block.ProcessParameters, parameters)) {
    std::wstring text(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
    SIZE_T read = 0;
    if (text.empty() || (ReadProcessMemory(process, parameters.CommandLine.Buffer, text.data(),
                                           text.size() * sizeof(wchar_t), &read) &&
                         read == text.size() * sizeof(wchar_t))) {
      line = std::move(text);
    }
  }
  CloseHandle(process);
  return line;
}

// The arguments after the program's name, split as programs split their own command line.
std::vector<Text> ArgumentsOf(const std::wstring& line) {
  std::vector<Text> arguments;
  // CommandLineToArgvW takes an empty line for a request of this program's own name.
  if (line.find_first_not_of(L" \t") == std::wstring::npos) return arguments;
  int count = 0;
  LPWSTR* split = CommandLineToArgvW(line.c_str(), &count);
  if (split == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(FromWide(split[i], wcslen(split[i])));
  LocalFree(split);
  return arguments;
}

// The path of the process's image in its plain form; empty when it cannot be read.
std::wstring ImageOf(HANDLE process) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = static_cast<DWORD>(path.size());
    if (QueryFullProcessImageNameW(process, 0, path.data(), &length)) {
      path.resize(length);
      break;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + path.substr(7);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

}  // namespace

std::vector<ProcessRow> RunningProcesses() {
  std::vector<ProcessRow> rows;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return rows;
  const QueryInformation query = QueryInformationFunction();
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    // Other users' and protected processes refuse even this; they are left out.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (process == nullptr) continue;
    DWORD exitCode = 0;
    // A process that has ended, kept by a handle someone still holds, runs nothing.
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    const std::wstring image = running ? ImageOf(process) : std::wstring();
    if (!image.empty()) {
      ProcessRow row;
      row.id = entry.th32ProcessID;
      row.executable = FromWide(image);
      std::optional<std::wstring> line;
      if (query != nullptr) line = CommandLineByQuery(query, process);
      if (!line && query != nullptr) line = CommandLineFromParameters(query, entry.th32ProcessID);
      if (line) row.arguments = ArgumentsOf(*line);
      rows.push_back(std::move(row));
    }
    CloseHandle(process);
  }
  CloseHandle(snapshot);
  return rows;
}

Text ExecutableFileName(const Text& name) {
  return name + ".exe";
}

}  // namespace platform

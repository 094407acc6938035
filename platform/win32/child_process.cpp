// Windows: a helper process over two pipes. The program reads the helper's output through a named
// pipe opened for overlapped reads, so a read can wait with a time limit; the helper inherits only
// its two pipe ends and the program's standard error. It runs in a job of its own that ends it
// when the program ends, even by TerminateProcess (Task Manager), and that keeps Windows Error
// Reporting away from it when it crashes.
// Services: ChildProcess, PrepareHelperProcess, ReadFromParent, WriteToParent.
#include "platform/child_process.h"

#include <windows.h>

#include <atomic>

#include "platform/file_calls.h"
#include "platform/win32/command_line.h"
#include "platform/win32/long_paths.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

constexpr DWORD kPipeBuffer = 65536;
constexpr DWORD kEndingWaitMs = 2000;

HANDLE AsHandle(std::intptr_t value) {
  return reinterpret_cast<HANDLE>(value);
}

std::intptr_t FromHandle(HANDLE handle) {
  return reinterpret_cast<std::intptr_t>(handle);
}

std::wstring PipeName() {
  static std::atomic<unsigned> made{0};
  return L"\\\\.\\pipe\\tamberlode-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(++made);
}

// The path CreateProcessW is given for the program: its \\?\ form, which lifts MAX_PATH from
// the program's path on Windows 10; where that is still too long for older systems, and the
// volume keeps 8.3 names, the short name of the same form, which every version starts. A device
// name stays as given, for the system to refuse.
std::wstring ProgramPath(const Text& executable) {
  std::wstring path = LongPath(executable);
  if (path.empty()) return Wide(executable);
  if (path.size() < MAX_PATH) return path;
  const DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (length == 0 || length > MAX_PATH) return path;
  std::wstring shortPath(length, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), length);
  if (written == 0 || written >= length) return path;
  shortPath.resize(written);
  return shortPath;
}

// A job that ends its processes when its last handle closes, as the program's handles do when it
// ends however it ends; nullptr when the system makes none.
HANDLE EndingJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (process_ == -1) return;
  // The end of its input ends a helper that reads to the end.
  if (input_ != -1) CloseHandle(AsHandle(input_));
  input_ = -1;
  if (WaitForSingleObject(AsHandle(process_), kEndingWaitMs) == WAIT_OBJECT_0) {
    CloseHandle(AsHandle(process_));
    process_ = -1;
  }
  Kill();
}

bool ChildProcess::Start(const Text& executable, const std::vector<Text>& arguments) {
  Kill();
  startFault_ = FileFault::None;
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // The helper's output: a named pipe the program reads with overlapped reads.
  const std::wstring name = PipeName();
  HANDLE output = CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, kPipeBuffer, kPipeBuffer, 0,
      nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    startFault_ = LastErrorFault();
    return false;
  }
  HANDLE childOutput = CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE childInput = nullptr;
  HANDLE input = nullptr;
  const bool piped = childOutput != INVALID_HANDLE_VALUE &&
                     CreatePipe(&childInput, &input, &inheritable, kPipeBuffer) &&
                     SetHandleInformation(input, HANDLE_FLAG_INHERIT, 0);
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The first failure's code, read before later calls replace it.
  DWORD failure = !piped || event == nullptr ? GetLastError() : 0;
  // The program's standard error, when it has one, as an inheritable copy.
  HANDLE childError = nullptr;
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error != nullptr && error != INVALID_HANDLE_VALUE) {
    DuplicateHandle(GetCurrentProcess(), error, GetCurrentProcess(), &childError, 0, TRUE,
                    DUPLICATE_SAME_ACCESS);
  }

  bool started = false;
  PROCESS_INFORMATION info{};
  if (piped && event != nullptr) {
    HANDLE inherited[3] = {childInput, childOutput, childError};
    const DWORD inheritedCount = childError != nullptr ? 3 : 2;
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> attributes(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    // The reading process has no window: the pointer shows no busy cursor while it starts.
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_FORCEOFFFEEDBACK;
    startup.StartupInfo.hStdInput = childInput;
    startup.StartupInfo.hStdOutput = childOutput;
    startup.StartupInfo.hStdError = childError;
    if (InitializeProcThreadAttributeList(list, 1, 0, &size) &&
        UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                  inheritedCount * sizeof(HANDLE), nullptr, nullptr)) {
      startup.lpAttributeList = list;
      std::wstring commandLine = QuotedArgument(Wide(executable));
      for (const Text& argument : arguments) commandLine += L" " + QuotedArgument(Wide(argument));
      const std::wstring path = ProgramPath(executable);
      // No console: CREATE_NO_WINDOW would give a console helper a hidden console (a conhost.exe
      // for each start). Suspended until it is in its job.
      started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                               EXTENDED_STARTUPINFO_PRESENT | DETACHED_PROCESS | CREATE_SUSPENDED,
                               nullptr, nullptr, &startup.StartupInfo, &info) != 0;
      if (!started) failure = GetLastError();
      DeleteProcThreadAttributeList(list);
    } else {
      failure = GetLastError();
    }
  }
  for (HANDLE handle : {childInput, childOutput, childError}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  if (!started) {
    for (HANDLE handle : {input, output, event}) {
      if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    startFault_ = failure != 0 ? FaultOfError(failure) : FileFault::Other;
    return false;
  }
  // Windows 7 puts no job inside another: a program started in a job of its own (by a launcher)
  // runs its helper without one, as before.
  HANDLE job = EndingJob();
  if (job != nullptr && !AssignProcessToJobObject(job, info.hProcess)) {
    CloseHandle(job);
    job = nullptr;
  }
  ResumeThread(info.hThread);
  CloseHandle(info.hThread);
  process_ = FromHandle(info.hProcess);
  job_ = job != nullptr ? FromHandle(job) : -1;
  input_ = FromHandle(input);
  output_ = FromHandle(output);
  event_ = FromHandle(event);
  return true;
}

bool ChildProcess::Running() const {
  return process_ != -1;
}

bool ChildProcess::Send(std::string_view bytes) {
  if (process_ == -1 || input_ == -1) return false;
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(AsHandle(input_), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr) ||
        written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

ChildProcess::Received ChildProcess::Receive(std::string& into, std::chrono::milliseconds wait) {
  if (process_ == -1) return Received::Ended;
  char buffer[65536];
  OVERLAPPED overlapped{};
  overlapped.hEvent = AsHandle(event_);
  ResetEvent(overlapped.hEvent);
  DWORD got = 0;
  if (!ReadFile(AsHandle(output_), buffer, sizeof buffer, &got, &overlapped)) {
    const DWORD failure = GetLastError();
    if (failure != ERROR_IO_PENDING) return Received::Ended;
    if (WaitForSingleObject(overlapped.hEvent, static_cast<DWORD>(wait.count())) != WAIT_OBJECT_0) {
      CancelIoEx(AsHandle(output_), &overlapped);
    }
    // After a cancel the read has either ended or still brought what had arrived.
    if (!GetOverlappedResult(AsHandle(output_), &overlapped, &got, TRUE)) {
      return GetLastError() == ERROR_OPERATION_ABORTED ? Received::TimedOut : Received::Ended;
    }
  }
  if (got == 0) return Received::Ended;
  into.append(buffer, got);
  return Received::Data;
}

void ChildProcess::Kill() {
  if (process_ != -1) {
    TerminateProcess(AsHandle(process_), 1);
    WaitForSingleObject(AsHandle(process_), INFINITE);
    CloseHandle(AsHandle(process_));
    process_ = -1;
  }
  Close();
}

void ChildProcess::Close() {
  for (std::intptr_t* handle : {&input_, &output_, &event_, &job_}) {
    if (*handle != -1) CloseHandle(AsHandle(*handle));
    *handle = -1;
  }
}

void PrepareHelperProcess() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}

bool ReadFromParent(std::string& into) {
  char buffer[65536];
  DWORD got = 0;
  if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) || got == 0) {
    return false;
  }
  into.append(buffer, got);
  return true;
}

bool WriteToParent(std::string_view bytes) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace platform

#include "tests/ui/win32/support/child_process.h"

#include <commctrl.h>

ChildProcess::ChildProcess(const std::wstring& program, const std::wstring& workingFolder) {
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      workingFolder.c_str(), &startup, &info)) {
    return;
  }
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  id_ = info.dwProcessId;
}

ChildProcess::~ChildProcess() {
  if (process_ == nullptr) return;
  if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, INFINITE);
  }
  CloseHandle(process_);
}

long ChildProcess::WaitForExit() {
  if (process_ == nullptr || WaitForSingleObject(process_, 60000) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return static_cast<long>(code);
}

RemoteBuffer::RemoteBuffer(HANDLE process, size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteBuffer::~RemoteBuffer() {
  if (address_ != nullptr) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

void RemoteBuffer::Write(size_t offset, const void* bytes, size_t size) {
  WriteProcessMemory(process_, Address() + offset, bytes, size, nullptr);
}

void RemoteBuffer::Read(size_t offset, void* bytes, size_t size) const {
  ReadProcessMemory(process_, Address() + offset, bytes, size, nullptr);
}

RemoteListView::RemoteListView(HANDLE process, HWND list)
    : list_(list), buffer_(process, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t)) {}

int RemoteListView::RowCount() const {
  return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
}

std::wstring RemoteListView::CellText(int row, int column) {
  if (!buffer_.Valid()) return L"<no buffer>";
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = reinterpret_cast<wchar_t*>(buffer_.Address() + sizeof(LVITEMW));
  item.cchTextMax = static_cast<int>(kTextChars);
  buffer_.Write(0, &item, sizeof item);
  const LRESULT length = SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                      reinterpret_cast<LPARAM>(buffer_.Address()));
  std::wstring text(static_cast<size_t>(length), L'\0');
  if (length > 0) buffer_.Read(sizeof(LVITEMW), text.data(), text.size() * sizeof(wchar_t));
  return text;
}

void RemoteListView::SetChecked(int row, bool checked) {
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  buffer_.Write(0, &item, sizeof item);
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(buffer_.Address()));
}

bool RemoteListView::Checked(int row) const {
  const LRESULT state =
      SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
  return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// A program started by a test, ended by the test if it is still running at the end.
#pragma once

#include <windows.h>

#include <string>

class ChildProcess {
 public:
  // Starts the program in the working folder; Running() tells whether it started.
  ChildProcess(const std::wstring& program, const std::wstring& workingFolder);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  HANDLE Handle() const { return process_; }
  DWORD Id() const { return id_; }
  // Waits (a minute at most) for the end of the program; its exit code, or -1 if it still runs.
  long WaitForExit();

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Memory in another process, for the messages whose arguments point at memory.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, size_t size);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  bool Valid() const { return address_ != nullptr; }
  char* Address() const { return static_cast<char*>(address_); }
  void Write(size_t offset, const void* bytes, size_t size);
  void Read(size_t offset, void* bytes, size_t size) const;

 private:
  HANDLE process_;
  void* address_;
};

// Reads and changes the rows of a list view that lives in another process.
class RemoteListView {
 public:
  RemoteListView(HANDLE process, HWND list);

  int RowCount() const;
  std::wstring CellText(int row, int column);
  void SetChecked(int row, bool checked);
  bool Checked(int row) const;

 private:
  static constexpr size_t kTextChars = 4096;
  HWND list_;
  RemoteBuffer buffer_;
};

// A helper process of the program's own, spoken to through its standard input and output: the
// program writes bytes to it and reads what comes back, waiting no longer than it chooses. The
// helper's standard error is the program's own.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "platform/file_fault.h"

namespace platform {

class ChildProcess {
 public:
  ChildProcess() = default;
  // Closes the helper's input, which ends a helper that reads to its end, and waits a moment for
  // it; one that is still there then is ended.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the executable with the arguments; false when it cannot be started, and StartFault()
  // then says why (an antivirus or a policy refusing it, a missing file), with the system's code.
  // A helper that was running is ended first.
  bool Start(const Text& executable, const std::vector<Text>& arguments);
  FileFault StartFault() const { return startFault_; }
  bool Running() const;
  // Writes every byte to the helper's input; false when it is gone. The caller keeps what the
  // helper has not read yet small (below 64 KB), so this never waits on a busy helper.
  bool Send(std::string_view bytes);

  enum class Received { Data, Ended, TimedOut };
  // Waits up to the time for the helper's output and appends what has arrived; Ended when it
  // closed its output or ended.
  Received Receive(std::string& into, std::chrono::milliseconds wait);
  // Ends the helper at once and waits until it is gone.
  void Kill();

 private:
  void Close();

  std::intptr_t process_ = -1;  // a process id, or a process handle
  std::intptr_t input_ = -1;    // what the program writes to
  std::intptr_t output_ = -1;   // what the program reads from
  std::intptr_t event_ = -1;    // Windows: signals a finished read of the output
  std::intptr_t job_ = -1;      // Windows: the job that ends the helper with the program
  FileFault startFault_;
};

// The helper's side. Makes a crash end the helper quietly, with no dialog waiting for a user.
void PrepareHelperProcess();
// Reads what the program sent and appends it; false at the input's end.
bool ReadFromParent(std::string& into);
// Writes every byte to the program; false when it is gone.
bool WriteToParent(std::string_view bytes);

}  // namespace platform

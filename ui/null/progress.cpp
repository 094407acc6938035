// Work with a progress dialog runs at once on the calling thread, the user scripted.
// Services: RunWithProgress.
#include "ui/progress.h"

#include "ui/null/state.h"

using null_ui::S;

namespace {

// Plays the scripted user: after so many reports, 取消 or the main window's close box.
class ScriptedSink : public ProgressSink {
 public:
  void Report(const ProgressState& state) override {
    S().progress.push_back(state);
    if (S().answerAfter < 0 || static_cast<int>(S().progress.size()) < S().answerAfter) return;
    cancel_ = true;
    if (S().answer == null_ui::ProgressAnswer::CloseMainWindow) closed_ = true;
  }
  bool CancelRequested() const override { return cancel_; }
  bool Closed() const { return closed_; }

 private:
  bool cancel_ = false;
  bool closed_ = false;
};

}  // namespace

WorkEnd RunWithProgress(const Text&, const std::function<void(ProgressSink&)>& work) {
  ScriptedSink sink;
  work(sink);
  if (!sink.Closed()) return WorkEnd::Finished;
  S().windowShown = false;
  return WorkEnd::MainWindowClosed;
}

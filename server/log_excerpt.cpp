/*
 * Reads a log in pieces and keeps only the tail of one run, at most maxLines lines. A piece may
 * end in the middle of a line, so LastLines carries the open line from one Take to the next.
 * Finish comes once, after the last piece: it closes a line that has no newline and converts the
 * kept bytes to text.
 */
#include "server/log_excerpt.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "server/log_text.h"

namespace {

// Keeps the last lines of the run as they come; only the lines kept are copied.
class LastLines {
 public:
  LastLines(std::int64_t runFirstLine, std::size_t maxLines, std::size_t maxLineBytes)
      : first_(runFirstLine < 1 ? 1 : runFirstLine), maxLines_(maxLines), maxBytes_(maxLineBytes) {}

  void Take(std::string_view piece) {
    while (!piece.empty()) {
      const void* end = std::memchr(piece.data(), '\n', piece.size());
      const std::size_t length =
          end == nullptr ? piece.size() : static_cast<const char*>(end) - piece.data();
      Add(piece.substr(0, length));
      if (end == nullptr) return;
      EndLine();
      piece.remove_prefix(length + 1);
    }
  }

  LogExcerpt Finish() {
    if (open_) EndLine();
    LogExcerpt excerpt;
    excerpt.firstLine = line_ - static_cast<std::int64_t>(kept_.size());
    excerpt.cut = excerpt.firstLine > first_;
    for (const Kept& kept : kept_) {
      std::string_view bytes = kept.bytes;
      // The '\r' is dropped only now, because it and its '\n' can arrive in different pieces.
      if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
      excerpt.lines.push_back(LogLineText(bytes) + (kept.cut ? "…" : ""));
    }
    return excerpt;
  }

 private:
  struct Kept {
    std::string bytes;
    bool cut = false;
  };

  void Add(std::string_view bytes) {
    open_ = true;
    if (line_ < first_ || maxLines_ == 0) return;
    if (!started_) {
      // The oldest line goes when a new one begins, so a newline at the end of the file pushes
      // nothing out.
      if (kept_.size() == maxLines_) kept_.pop_front();
      kept_.emplace_back();
      started_ = true;
    }
    Kept& kept = kept_.back();
    // With a limit of 5 and "abc" kept, "defg" has room for 2 bytes: "abcde" stays and the line is
    // marked cut.
    const std::size_t room = maxBytes_ - std::min(maxBytes_, kept.bytes.size());
    kept.bytes.append(bytes.substr(0, room));
    if (bytes.size() > room) kept.cut = true;
  }

  void EndLine() {
    if (!started_ && line_ >= first_ && maxLines_ > 0) Add(std::string_view());
    ++line_;
    open_ = false;
    started_ = false;
  }

  std::int64_t first_;
  std::size_t maxLines_;
  std::size_t maxBytes_;
  std::int64_t line_ = 1;  // the line being read
  bool open_ = false;      // bytes of it came
  bool started_ = false;   // it is kept
  std::deque<Kept> kept_;
};

}  // namespace

LogExcerpt ReadLogExcerpt(const Text& path, std::int64_t runFirstLine, std::size_t maxLines,
                          std::size_t maxLineBytes) {
  LastLines last(runFirstLine, maxLines, maxLineBytes);
  // The read's result is not passed on: when no bytes come, the excerpt has no lines, firstLine 1
  // and cut false.
  ReadFileInPieces(path, [&](std::string_view piece) {
    last.Take(piece);
    return true;
  });
  return last.Finish();
}

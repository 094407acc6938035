#include "mods/regex_object.h"

#include <regex>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "platform/large_stack.h"

namespace {

namespace rc = std::regex_constants;

// UTF-16 units, held in wchar_t on both builds so that the engine sees the same sequence.
std::wstring Units(const Text& text) {
  std::u16string utf16 = Utf16FromAnsi(text);
  return std::wstring(utf16.begin(), utf16.end());
}

Text Narrow(const std::wstring& wide, size_t start, size_t length) {
  std::u16string utf16;
  utf16.reserve(length);
  for (size_t i = start; i < start + length; ++i) utf16 += static_cast<char16_t>(wide[i]);
  return AnsiFromUtf16(utf16);
}

// The non-recursive engine cannot run back-references (it would match them wrongly).
bool HasBackReference(const std::wstring& pattern) {
  bool inClass = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    wchar_t c = pattern[i];
    if (c == L'\\' && i + 1 < pattern.size()) {
      wchar_t next = pattern[++i];
      if (!inClass && next >= L'1' && next <= L'9') return true;
    } else if (inClass) {
      inClass = c != L']';
    } else if (c == L'[') {
      inClass = true;
    }
  }
  return false;
}

// The engine still recurses once per pattern term while compiling and once per state while
// following empty transitions; its state limit bounds both depths, and this stack holds them.
constexpr size_t kEngineStackBytes = size_t{64} << 20;

}  // namespace

struct RegexObject::Run {
  // Where a match or group lies in the UTF-16 subject.
  struct Span {
    size_t start = 0;
    size_t length = 0;
    bool matched = false;
  };

  Text pattern;
  bool compiled = false;
  bool global = true;
  std::wregex regex;
  std::wstring subject;
  std::vector<std::vector<Span>> matches;
};

bool RegexObject::Create(const Text& pattern, const Text& subject, bool caseSensitive,
                         bool multiline, bool global, bool quoteMarker) {
  run_.reset();
  auto run = std::make_shared<Run>();
  run->pattern = quoteMarker ? ReplaceSubtext(pattern, "#引号", "\"") : pattern;
  run->global = global;
  run->subject = Units(subject);

  auto work = [&run, caseSensitive, multiline] {
    try {
      std::wstring wide = Units(run->pattern);
      if (HasBackReference(wide)) return;
      rc::syntax_option_type options = rc::ECMAScript | rc::__polynomial;
      if (!caseSensitive) options |= rc::icase;
      if (multiline) options |= rc::multiline;
      run->regex.assign(wide, options);
      const std::wstring& text = run->subject;
      for (std::wsregex_iterator it(text.begin(), text.end(), run->regex), end; it != end; ++it) {
        std::vector<Run::Span> groups;
        for (size_t g = 0; g < it->size(); ++g) {
          const auto& group = (*it)[g];
          groups.push_back(group.matched
                               ? Run::Span{static_cast<size_t>(group.first - text.begin()),
                                           static_cast<size_t>(group.length()), true}
                               : Run::Span{});
        }
        run->matches.push_back(std::move(groups));
        if (!run->global) break;
      }
      run->compiled = true;
    } catch (...) {
      run->matches.clear();
    }
  };
  if (!platform::RunOnLargeStack(work, kEngineStackBytes)) run->compiled = false;
  run_ = std::move(run);
  return run_->compiled;
}

Text RegexObject::GetPattern() const {
  return run_ ? run_->pattern : Text();
}

Text RegexObject::ReplaceMatches(const Text& replacement) const {
  if (!run_ || !run_->compiled) return Text();
  Text result;
  auto work = [this, &replacement, &result] {
    try {
      std::wstring format = Units(replacement);
      std::wstring replaced =
          std::regex_replace(run_->subject, run_->regex, format,
                             run_->global ? rc::format_default : rc::format_first_only);
      result = Narrow(replaced, 0, replaced.size());
    } catch (...) {
      result.clear();
    }
  };
  return platform::RunOnLargeStack(work, kEngineStackBytes) ? result : Text();
}

int RegexObject::MatchCount() const {
  return run_ ? static_cast<int>(run_->matches.size()) : 0;
}

Text RegexObject::MatchText(int n, int* position) const {
  return GroupText(n, 0, position);
}

int RegexObject::SubmatchCount() const {
  if (!run_ || run_->matches.empty()) return 0;
  return static_cast<int>(run_->matches.front().size()) - 1;
}

Text RegexObject::SubmatchText(int n, int m, int* position) const {
  if (m < 1) {
    if (position != nullptr) *position = -2;
    return Text();
  }
  return GroupText(n, m, position);
}

Text RegexObject::GroupText(int n, int m, int* position) const {
  if (position != nullptr) *position = -2;
  if (!run_ || n < 1 || n > MatchCount() || m < 0) return Text();
  const std::vector<Run::Span>& groups = run_->matches[static_cast<size_t>(n - 1)];
  if (static_cast<size_t>(m) >= groups.size() || !groups[static_cast<size_t>(m)].matched) {
    return Text();
  }
  const Run::Span& span = groups[static_cast<size_t>(m)];
  // Byte offsets follow from the text before the span, as the subject converts to and fro.
  if (position != nullptr) *position = TextLength(Narrow(run_->subject, 0, span.start));
  return Narrow(run_->subject, span.start, span.length);
}

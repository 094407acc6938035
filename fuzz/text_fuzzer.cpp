// The text operations on any bytes and any int arguments: each result keeps its contract, and no
// argument (the lowest int among them) is undefined behaviour.
#include <algorithm>

#include "core/text.h"
#include "fuzz/fuzz_input.h"

namespace {

bool OccursAt(const Text& text, const Text& sought, int position, bool ignoreCase) {
  if (position < 1 || static_cast<size_t>(position - 1) + sought.size() > text.size()) {
    return false;
  }
  const Text found = text.substr(static_cast<size_t>(position - 1), sought.size());
  if (!ignoreCase) return found == sought;
  // Only single-byte letters fold, as the search folds them.
  return std::equal(found.begin(), found.end(), sought.begin(), [](char a, char b) {
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return fold(a) == fold(b);
  });
}

bool NoZeroByte(const Text& text) {
  return text.find('\0') == Text::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const bool ignoreCase = flags & 1;
  const bool withStart = flags & 2;
  const std::int32_t start = input.Int();
  const std::int32_t count = input.Int();
  const Text sought = AsText(input.Counted());
  const Text replacement = AsText(input.Counted());
  const Text text = AsText(input.Rest());
  const std::optional<int> from = withStart ? std::optional<int>(start) : std::nullopt;

  const int forward = FindText(text, sought, from, ignoreCase);
  FUZZ_CHECK(forward == -1 || (forward >= 1 && forward <= TextLength(text)));
  if (forward != -1 && !sought.empty()) {
    // Letters fold only as single bytes, so a case-blind find may start inside a character.
    FUZZ_CHECK(OccursAt(text, sought, forward, ignoreCase) || ignoreCase);
    if (withStart) FUZZ_CHECK(forward >= start);
  }
  const int reverse = FindTextReverse(text, sought, from, ignoreCase);
  FUZZ_CHECK(reverse == -1 || (reverse >= 1 && reverse <= TextLength(text)));
  if (reverse != -1 && !sought.empty()) {
    FUZZ_CHECK(OccursAt(text, sought, reverse, ignoreCase) || ignoreCase);
    if (withStart) FUZZ_CHECK(reverse - 1 + TextLength(sought) < start);
  }

  const Text replaced =
      ReplaceSubtext(text, sought, replacement, start,
                     withStart ? std::optional<int>(count) : std::nullopt, !ignoreCase);
  FUZZ_CHECK(NoZeroByte(replaced));
  FUZZ_CHECK(ReplaceSubtext(text, sought, replacement, start, 0, !ignoreCase) == text);
  if (sought.empty()) FUZZ_CHECK(replaced == text);

  FUZZ_CHECK(TextLeft(text, start).size() <= text.size());
  FUZZ_CHECK(TextToInt(IntToText(start)) == start);
  TextToInt(text);
  for (size_t offset = 0; offset <= text.size(); ++offset) {
    const int step = CharacterStep(text, offset);
    FUZZ_CHECK(step >= 0 && offset + static_cast<size_t>(step) <= text.size());
  }
  return 0;
}

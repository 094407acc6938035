#include "core/text_procedures.h"

#include "core/codepage.h"

Text TextBefore(const Text& text, const Text& separator, int start, bool ignoreCase) {
  int position = FindText(text, separator, start < 1 ? 1 : start, ignoreCase);
  if (position == -1) return Text();
  return TextLeft(text, position - 1);
}

Text TextAfterLast(const Text& text, const Text& separator, std::optional<int> start,
                   bool ignoreCase) {
  int length = TextLength(text);
  int position = FindTextReverse(text, separator, start.value_or(length + 1), ignoreCase);
  if (position == -1) return Text();
  return TextRight(text, length - TextLength(separator) - position + 1);
}

namespace {

// 0 to 15 for a hexadecimal digit, 0 past the end of the text, -2 for anything else.
int DigitAt(const Text& text, int position) {
  return FindText("0123456789ABCDEF", ToUpperCase(TextMid(text, position, 1))) - 1;
}

}  // namespace

Text PercentDecode(const Text& text, bool toAnsi) {
  const int n = TextLength(text);
  Text result;
  for (int i = 1; i <= n; ++i) {
    char byte = text[static_cast<size_t>(i - 1)];
    if (byte != '%') {
      result += byte;
      continue;
    }
    int high = DigitAt(text, i + 1);
    int low = DigitAt(text, i + 2);
    i += 2;
    result += CharFromCode(high * 16 + low);
  }
  return toAnsi ? Utf8ToAnsi(result) : result;
}

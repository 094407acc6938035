#include "mods/lua_statements.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A code page 936 character is a lead byte and a second byte from 0x40 up; anything else is
// walked byte by byte, so a broken pair never hides a quote or a line end.
size_t StepAt(const std::string& text, size_t i, bool doubleByte) {
  if (doubleByte && static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() &&
      static_cast<unsigned char>(text[i + 1]) >= 0x40) {
    return 2;
  }
  return 1;
}

// The level of a long bracket "[", "="..., "[" opening at i, or -1.
int LongBracketLevel(const std::string& text, size_t i) {
  if (i >= text.size() || text[i] != '[') return -1;
  size_t j = i + 1;
  while (j < text.size() && text[j] == '=') ++j;
  return (j < text.size() && text[j] == '[') ? static_cast<int>(j - i - 1) : -1;
}

// Past the long bracket of that level that opens at i, or the end of an unclosed one.
size_t SkipLongBracket(const std::string& text, size_t i, int level, bool doubleByte) {
  size_t j = i + static_cast<size_t>(level) + 2;
  while (j < text.size()) {
    if (text[j] == ']') {
      size_t k = j + 1;
      while (k < text.size() && text[k] == '=') ++k;
      if (k < text.size() && text[k] == ']' && k - j - 1 == static_cast<size_t>(level)) {
        return k + 1;
      }
    }
    j += StepAt(text, j, doubleByte);
  }
  return text.size();
}

// Past the comment whose "--" starts at i: a long bracket, or the rest of the line.
size_t SkipComment(const std::string& text, size_t i, bool doubleByte) {
  size_t j = i + 2;
  int level = LongBracketLevel(text, j);
  if (level >= 0) return SkipLongBracket(text, j, level, doubleByte);
  while (j < text.size() && !IsLineEnd(text[j])) j += StepAt(text, j, doubleByte);
  return j;
}

// Past the quoted string opening at i; an unclosed one ends before its line end.
size_t SkipQuoted(const std::string& text, size_t i, bool doubleByte, bool& closed) {
  const char quote = text[i];
  size_t j = i + 1;
  closed = false;
  while (j < text.size() && !IsLineEnd(text[j])) {
    if (text[j] == quote) {
      closed = true;
      return j + 1;
    }
    if (text[j] == '\\' && j + 1 < text.size()) {
      ++j;
      // An escaped line end continues the string on the next line.
      bool crLf = text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n';
      j += crLf ? 2 : StepAt(text, j, doubleByte);
      continue;
    }
    j += StepAt(text, j, doubleByte);
  }
  return j;
}

std::string Unescape(const std::string& text, size_t from, size_t to, bool doubleByte) {
  std::string result;
  for (size_t j = from; j < to;) {
    if (text[j] == '\\' && j + 1 < to &&
        (text[j + 1] == '"' || text[j + 1] == '\'' || text[j + 1] == '\\')) {
      result += text[j + 1];
      j += 2;
      continue;
    }
    size_t step = StepAt(text, j, doubleByte);
    result.append(text, j, step);
    j += step;
  }
  return result;
}

// Past the "=" when the key's assignment starts at i, else npos.
size_t AssignmentAt(const std::string& text, size_t i, const AssignmentForm& form) {
  const std::string_view key = form.key;
  if (text.size() - i < key.size()) return std::string::npos;
  for (size_t k = 0; k < key.size(); ++k) {
    char c = text[i + k];
    if (form.anyCase ? LowerAscii(c) != LowerAscii(key[k]) : c != key[k]) {
      return std::string::npos;
    }
  }
  size_t j = i + key.size();
  while (j < text.size() && IsBlank(text[j])) ++j;
  if (j >= text.size() || text[j] != '=' || (j + 1 < text.size() && text[j + 1] == '=')) {
    return std::string::npos;
  }
  return j + 1;
}

}  // namespace

size_t FindAssignment(const std::string& text, const AssignmentForm& form, bool doubleByte) {
  enum class Place { LineStart, Indented, AfterSemicolon, Inside };
  Place place = Place::LineStart;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsLineEnd(c)) {
      place = Place::LineStart;
      ++i;
      continue;
    }
    if (IsBlank(c)) {
      if (place == Place::LineStart) place = Place::Indented;
      ++i;
      continue;
    }
    if (place == Place::LineStart || place == Place::AfterSemicolon ||
        (place == Place::Indented && form.indented)) {
      size_t value = AssignmentAt(text, i, form);
      if (value != std::string::npos) return value;
    }
    int level = LongBracketLevel(text, i);
    bool closed = false;
    if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      i = SkipComment(text, i, doubleByte);
    } else if (c == '"' || c == '\'') {
      i = SkipQuoted(text, i, doubleByte, closed);
    } else if (level >= 0) {
      i = SkipLongBracket(text, i, level, doubleByte);
    } else {
      i += StepAt(text, i, doubleByte);
    }
    place = c == ';' ? Place::AfterSemicolon : Place::Inside;
  }
  return std::string::npos;
}

std::string WordAfter(const std::string& text, size_t offset) {
  size_t i = offset;
  while (i < text.size() && IsBlank(text[i])) ++i;
  size_t end = i;
  while (end < text.size() && IsWordChar(text[end])) ++end;
  return text.substr(i, end - i);
}

std::optional<std::string> FirstQuotedString(const std::string& text, size_t offset,
                                             bool doubleByte) {
  // The last two bytes of code before the current place, spaces and tabs left out.
  char last = 0, beforeLast = 0;
  size_t i = offset;
  while (i < text.size() && !IsLineEnd(text[i]) && text[i] != ';') {
    const char c = text[i];
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      i = SkipComment(text, i, doubleByte);
      continue;
    }
    int level = LongBracketLevel(text, i);
    if (c == '"' || c == '\'') {
      bool closed = false;
      size_t end = SkipQuoted(text, i, doubleByte, closed);
      if (!closed) return std::nullopt;
      bool compared = last == '=' && (beforeLast == '=' || beforeLast == '~');
      if (!compared) return Unescape(text, i + 1, end - 1, doubleByte);
      i = end;
    } else if (level >= 0) {
      i = SkipLongBracket(text, i, level, doubleByte);
    } else {
      size_t step = StepAt(text, i, doubleByte);
      beforeLast = last;
      last = step == 1 ? c : '\0';
      i += step;
      continue;
    }
    beforeLast = last;
    last = '\0';
  }
  return std::nullopt;
}

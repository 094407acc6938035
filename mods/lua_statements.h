// Just enough of Lua's lexical rules to read assignments out of a modinfo.lua: comments, quoted
// strings and long brackets are passed over whole, so nothing inside them is taken for code.
// Texts are UTF-8 (walked byte by byte) or, with doubleByte, code page 936 (walked by characters).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct AssignmentForm {
  std::string_view key;
  bool anyCase;   // the key's letters in any case
  bool indented;  // spaces or tabs may come before it at the start of a line
};

// The offset just past the "=" of the first statement that assigns the key: at the start of a
// line or after a ";", outside comments and strings, with any spaces or tabs around the "=" (not
// "=="). Lines end at LF, CR LF or CR. std::string::npos when there is none.
size_t FindAssignment(const std::string& text, const AssignmentForm& form, bool doubleByte);

// The word (letters, digits, "_") that starts after the offset and any spaces or tabs.
std::string WordAfter(const std::string& text, size_t offset);

// The content of the first "..." or '...' string from the offset to the end of its statement on
// that line that is not the right-hand side of "==" or "~="; escaped quotes and backslashes are
// taken as the characters. nullopt when there is none.
std::optional<std::string> FirstQuotedString(const std::string& text, size_t offset,
                                             bool doubleByte);

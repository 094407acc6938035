#include "core/settings_text.h"

#include <algorithm>

#include "core/codepage.h"

namespace {

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kUtf16LittleMark = "\xFF\xFE";
const std::string kUtf16BigMark = "\xFE\xFF";

bool StartsWith(const std::string& bytes, const std::string& prefix) {
  return bytes.compare(0, prefix.size(), prefix) == 0;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool AllAscii(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::optional<std::u16string> Utf16Units(const std::string& bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    const unsigned first = static_cast<unsigned char>(bytes[i]);
    const unsigned second = static_cast<unsigned char>(bytes[i + 1]);
    units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return units;
}

std::string Utf16Bytes(const std::u16string& units, bool bigEndian) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// One line of the text: [begin, end) without its line end, which runs to next.
struct Line {
  enum class Kind { Other, Section, Entry };
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
  Kind kind = Kind::Other;
  Text name;              // the section's name or the entry's key, trimmed
  size_t valueBegin = 0;  // an entry's value, after the "=" and the blanks behind it
};

size_t SkipBlanks(const Text& text, size_t p, size_t end) {
  while (p < end && IsBlank(text[p])) ++p;
  return p;
}

Text Trimmed(const Text& text, size_t begin, size_t end) {
  begin = SkipBlanks(text, begin, end);
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// "[name]" up to the last "]" of the line, found by characters; a line starting with ";" is a
// comment; "key=value" splits at the first "=" ("=" is never the second byte of a character).
void Classify(const Text& text, Line& line) {
  const size_t first = SkipBlanks(text, line.begin, line.end);
  if (first == line.end || text[first] == ';') return;
  if (text[first] == '[') {
    size_t close = Text::npos;
    for (size_t p = first + 1; p < line.end;) {
      const int step = CharacterStep(text, p);
      if (step == 0) break;
      if (text[p] == ']') close = p;
      p += static_cast<size_t>(step);
    }
    if (close == Text::npos) return;
    line.kind = Line::Kind::Section;
    line.name = Trimmed(text, first + 1, close);
    return;
  }
  const size_t equals = text.find('=', first);
  if (equals == Text::npos || equals >= line.end) return;
  line.name = Trimmed(text, first, equals);
  if (line.name.empty()) return;
  line.kind = Line::Kind::Entry;
  line.valueBegin = SkipBlanks(text, equals + 1, line.end);
}

// Lines end at CR LF, LF or CR.
std::vector<Line> Lines(const Text& text) {
  std::vector<Line> lines;
  size_t p = 0;
  while (p < text.size()) {
    Line line;
    line.begin = p;
    line.end = std::min(text.find_first_of("\r\n", p), text.size());
    line.next = line.end;
    if (line.end < text.size()) {
      const bool crLf =
          text[line.end] == '\r' && line.end + 1 < text.size() && text[line.end + 1] == '\n';
      line.next += crLf ? 2 : 1;
    }
    Classify(text, line);
    lines.push_back(std::move(line));
    p = lines.back().next;
  }
  return lines;
}

// Where the key of the section stands: the first section of that name and the first entry of
// that key in it, and the last entry line of that section (or its header when it has none).
struct Place {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t section = kNone;
  size_t entry = kNone;
  size_t lastInSection = kNone;
};

Place Locate(const std::vector<Line>& lines, const Text& section, const Text& key) {
  Place place;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == Line::Kind::Section && SameSettingName(lines[i].name, section)) {
      place.section = place.lastInSection = i;
      break;
    }
  }
  if (place.section == Place::kNone) return place;
  for (size_t i = place.section + 1; i < lines.size(); ++i) {
    if (lines[i].kind == Line::Kind::Section) break;
    if (lines[i].kind != Line::Kind::Entry) continue;
    place.lastInSection = i;
    if (place.entry == Place::kNone && SameSettingName(lines[i].name, key)) place.entry = i;
  }
  return place;
}

Text ValueOf(const Text& text, const Line& line) {
  Text value = Trimmed(text, line.valueBegin, line.end);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  // At most 10239 bytes, as the profile functions give them.
  return TextLeft(value, 10239);
}

// The value as it is written after "=", so that it reads back: in double quotes when it has
// blanks at either end or stands in quotes itself. No line end can be stored.
std::optional<Text> StoredValue(const Text& value) {
  if (value.find_first_of("\r\n") != Text::npos) return std::nullopt;
  const bool quoted =
      !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                         (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
  return quoted ? "\"" + value + "\"" : value;
}

Text FirstLineEnd(const Text& text, const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (line.next > line.end) return text.substr(line.end, line.next - line.end);
  }
  return "\r\n";
}

}  // namespace

Text TextWithValue(const Text& text, const Text& section, const Text& key, const Text& value,
                   const Text& separator) {
  const std::vector<Line> lines = Lines(text);
  const Text eol = FirstLineEnd(text, lines);
  const Place place = Locate(lines, section, key);
  if (place.entry != Place::kNone) {
    const Line& line = lines[place.entry];
    return text.substr(0, line.valueBegin) + value + text.substr(line.end);
  }
  const Text entry = key + separator + value;
  if (place.section != Place::kNone) {
    const Line& after = lines[place.lastInSection];
    if (after.next > after.end) {
      return text.substr(0, after.next) + entry + eol + text.substr(after.next);
    }
    return text.substr(0, after.end) + eol + entry + text.substr(after.end);
  }
  Text result = text;
  if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += eol;
  return result + "[" + section + "]" + eol + entry + eol;
}

std::optional<SettingsText> DecodeSettings(const Bytes& file, SettingsEncoding plain) {
  const std::string& bytes = file.data;
  SettingsText settings;
  if (StartsWith(bytes, kUtf16LittleMark) || StartsWith(bytes, kUtf16BigMark)) {
    const bool bigEndian = StartsWith(bytes, kUtf16BigMark);
    const std::optional<std::u16string> units = Utf16Units(bytes.substr(2), bigEndian);
    if (!units) return std::nullopt;
    settings.encoding =
        bigEndian ? SettingsEncoding::Utf16BigEndian : SettingsEncoding::Utf16LittleEndian;
    settings.text = AnsiFromUtf16(*units);
  } else if (StartsWith(bytes, kUtf8Mark)) {
    const std::string body = bytes.substr(kUtf8Mark.size());
    if (!IsValidUtf8(body)) return std::nullopt;
    settings.encoding = SettingsEncoding::Utf8WithBom;
    settings.text = Utf8ToAnsi(body);
  } else if (AllAscii(bytes)) {
    settings.encoding = plain;
    settings.text = bytes;
  } else if (IsValidUtf8(bytes)) {
    settings.encoding = SettingsEncoding::Utf8;
    settings.text = Utf8ToAnsi(bytes);
  } else {
    settings.encoding = SettingsEncoding::CodePage936;
    settings.text = bytes;
  }
  // A zero byte, a character the conversions do not give back, a lone surrogate: the file is not
  // what this program would write, so it could not be written back as it was.
  if (settings.text.find('\0') != Text::npos) return std::nullopt;
  if (EncodeSettings(settings) != file) return std::nullopt;
  return settings;
}

Bytes EncodeSettings(const SettingsText& settings) {
  switch (settings.encoding) {
    case SettingsEncoding::CodePage936:
      break;
    case SettingsEncoding::Utf8:
      return AnsiToUtf8Bytes(settings.text);
    case SettingsEncoding::Utf8WithBom:
      return Bytes{kUtf8Mark + AnsiToUtf8Bytes(settings.text).data};
    case SettingsEncoding::Utf16LittleEndian:
      return Bytes{kUtf16LittleMark + Utf16Bytes(Utf16FromAnsi(settings.text), false)};
    case SettingsEncoding::Utf16BigEndian:
      return Bytes{kUtf16BigMark + Utf16Bytes(Utf16FromAnsi(settings.text), true)};
  }
  return Bytes{settings.text};
}

Text TrimmedSettingName(const Text& name) {
  size_t start = 0;
  while (start < name.size() && static_cast<unsigned char>(name[start]) <= 0x20) ++start;
  return name.substr(start);
}

bool SameSettingName(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  size_t p = 0;
  while (p < a.size()) {
    const int step = CharacterStep(a, p);
    if (step == 1) {
      if (fold(a[p]) != fold(b[p])) return false;
      ++p;
      continue;
    }
    // A double-byte character, or a lead byte that ends the name: its bytes as they are.
    const size_t length = step == 2 ? 2 : 1;
    if (a.compare(p, length, b, p, length) != 0) return false;
    p += length;
  }
  return true;
}

Text SettingFrom(const SettingsText& settings, const Text& section, const Text& key,
                 const Text& defaultValue) {
  const std::vector<Line> lines = Lines(settings.text);
  const Place place = Locate(lines, section, key);
  return place.entry == Place::kNone ? defaultValue : ValueOf(settings.text, lines[place.entry]);
}

Text RawSettingValue(const SettingsText& settings, const Text& section, const Text& key) {
  const std::vector<Line> lines = Lines(settings.text);
  const Place place = Locate(lines, section, key);
  if (place.entry == Place::kNone) return Text();
  const Line& line = lines[place.entry];
  return settings.text.substr(line.valueBegin, line.end - line.valueBegin);
}

std::vector<std::pair<Text, Text>> SettingNames(const SettingsText& settings) {
  std::vector<std::pair<Text, Text>> names;
  const Line* section = nullptr;
  for (const Line& line : Lines(settings.text)) {
    if (line.kind == Line::Kind::Section) section = &line;
    if (line.kind == Line::Kind::Entry && section != nullptr) {
      names.emplace_back(section->name, line.name);
    }
  }
  return names;
}

std::optional<Bytes> SettingsWith(const Bytes& file, const Text& section, const Text& key,
                                  const Text& value, SettingsEncoding plain) {
  const std::optional<SettingsText> settings = DecodeSettings(file, plain);
  const std::optional<Text> stored = StoredValue(value);
  if (!settings || !stored) return std::nullopt;
  const SettingsEncoding encoding =
      settings->encoding == SettingsEncoding::CodePage936 ? plain : settings->encoding;
  const SettingsText edited{TextWithValue(settings->text, section, key, *stored, "="), encoding};
  const Bytes result = EncodeSettings(edited);
  // The file must read back as this very text, with the key set: names that do not (a "]" in a
  // section, a "=" in a key, a line end), values the encoding cannot hold, and an edit that makes
  // code page 936 bytes look like UTF-8 are refused rather than written wrong. No value holds a CR.
  const std::optional<SettingsText> reread = DecodeSettings(result, plain);
  if (!reread || reread->text != edited.text || SettingFrom(*reread, section, key, "\r") != value) {
    return std::nullopt;
  }
  return result;
}

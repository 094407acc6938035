#include "core/files.h"

#include <SimpleIni.h>

#include "platform/files.h"

namespace {

Text& StoredRunDirectory() {
  static Text directory;
  return directory;
}

// Drops the leading bytes of value 0x20 or below, as the profile functions do.
Text TrimLeadingControls(const Text& text) {
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= 0x20) ++start;
  return text.substr(start);
}

// The settings file uses CR LF on every build, so one file serves both.
std::string WithCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

void LoadSettings(CSimpleIniA& ini, const Text& file) {
  ini.SetMultiKey(false);
  ini.SetMultiLine(false);
  ini.SetSpaces(false);
  Bytes bytes = ReadFileBytes(file);
  if (!bytes.data.empty()) ini.LoadData(bytes.data);
}

}  // namespace

void FixRunDirectory(const Text& directory) {
  StoredRunDirectory() = directory;
}

Text RunDirectory() {
  return StoredRunDirectory();
}

Text FolderOfPath(const Text& path) {
  int last = FindTextReverse(path, "\\");
  return last == -1 ? Text() : TextLeft(path, last - 1);
}

Bytes ReadFileBytes(const Text& path) {
  if (path.empty()) return Bytes();
  return platform::ReadWholeFile(path);
}

bool WriteFileBytes(const Text& path, const Bytes& bytes, bool ownerOnly) {
  if (path.empty()) return false;
  return platform::ReplaceFileContents(path, bytes, ownerOnly);
}

bool FolderExists(const Text& path) {
  return platform::IsFolder(path);
}

bool CreateFolder(const Text& path) {
  return platform::MakeOneFolder(path);
}

Text ReadSetting(const Text& file, const Text& section, const Text& key, const Text& defaultValue) {
  Text trimmedFile = TrimLeadingControls(file);
  Text trimmedSection = TrimLeadingControls(section);
  Text trimmedKey = TrimLeadingControls(key);
  if (trimmedFile.empty() || trimmedSection.empty() || trimmedKey.empty()) return Text();
  CSimpleIniA ini;
  LoadSettings(ini, trimmedFile);
  const char* value = ini.GetValue(trimmedSection.c_str(), trimmedKey.c_str(), nullptr);
  if (value == nullptr) return defaultValue;
  // Values are at most 10239 bytes, as the profile functions give them.
  return TextLeft(TextFromCString(value), 10239);
}

bool WriteSetting(const Text& file, const Text& section, const Text& key, const Text& value) {
  if (file.empty() || section.empty() || key.empty()) return false;
  CSimpleIniA ini;
  LoadSettings(ini, file);
  if (ini.SetValue(section.c_str(), key.c_str(), value.c_str()) < 0) return false;
  std::string saved;
  if (ini.Save(saved) < 0) return false;
  return WriteFileBytes(file, Bytes{WithCrLf(saved)});
}

Text SpecialFolder(int kind) {
  if (kind != 1) return Text();
  Text folder = platform::DocumentsFolder();
  if (folder.empty()) return Text();
  if (TextRight(folder, 1) != "\\") folder += "\\";
  return folder;
}

bool CopyFolder(const Text& source, const Text& destination) {
  return platform::CopyTree(source, destination);
}

Text FileTitleOf(const Text& folder) {
  // The trailing backslash must be a character of its own, not the second byte of one.
  int end = FindTextReverse(folder, "\\");
  if (end == -1 || end != TextLength(folder)) return Text();
  Text inner = TextLeft(folder, end - 1);
  int last = FindTextReverse(inner, "\\");
  Text title = last == -1 ? inner : TextMid(inner, last + 1, TextLength(inner) - last);
  // The title must fit the 256-byte buffer of the file-title lookup, terminator included.
  if (TextLength(title) > 255) return Text();
  return title;
}

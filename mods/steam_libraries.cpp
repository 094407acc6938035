#include "mods/steam_libraries.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/codepage.h"
#include "platform/files.h"
#include "platform/folder_listing.h"
#include "platform/game_folders.h"
#include "platform/user_paths.h"

namespace {

// Steam's KeyValues text: quoted strings with backslash escapes, braces, and "//" comments.
class VdfReader {
 public:
  explicit VdfReader(const std::string& text) : text_(text) {}

  // The next token: a string, "{" or "}"; none at the end.
  std::optional<std::string> Next(bool& quoted) {
    SkipSpaceAndComments();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    quoted = false;
    if (c == '{' || c == '}') {
      ++at_;
      return std::string(1, c);
    }
    if (c != '"') return Bare();
    quoted = true;
    std::string value;
    for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
      char d = text_[at_];
      if (d == '\\' && at_ + 1 < text_.size()) {
        d = text_[++at_];
        if (d == 'n') d = '\n';
        if (d == 't') d = '\t';
      }
      value += d;
    }
    ++at_;  // the closing quote
    return value;
  }

 private:
  void SkipSpaceAndComments() {
    while (at_ < text_.size()) {
      if (std::isspace(static_cast<unsigned char>(text_[at_]))) {
        ++at_;
      } else if (text_.compare(at_, 2, "//") == 0) {
        at_ = text_.find('\n', at_);
        if (at_ == std::string::npos) at_ = text_.size();
      } else {
        break;
      }
    }
  }
  std::string Bare() {
    const size_t start = at_;
    while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
           text_[at_] != '{' && text_[at_] != '}' && text_[at_] != '"') {
      ++at_;
    }
    return text_.substr(start, at_ - start);
  }

  const std::string& text_;
  size_t at_ = 0;
};

struct VdfEntry;

// One value of the file: a string, or a block of keys and values in their order.
struct VdfValue {
  std::string text;
  std::vector<VdfEntry> block;
  bool isBlock = false;
};

struct VdfEntry {
  std::string key;
  VdfValue value;
};

// Deep enough for any real file; deeper ones are cut there rather than recursed into.
constexpr int kDeepest = 16;

// Reads keys and values up to the closing brace or the end.
std::vector<VdfEntry> ReadBlock(VdfReader& reader, int depth) {
  std::vector<VdfEntry> block;
  bool quoted = false;
  for (;;) {
    std::optional<std::string> key = reader.Next(quoted);
    if (!key || (*key == "}" && !quoted)) return block;
    std::optional<std::string> value = reader.Next(quoted);
    if (!value) return block;
    VdfValue entry;
    if (*value == "{" && !quoted) {
      if (depth >= kDeepest) return block;
      entry.isBlock = true;
      entry.block = ReadBlock(reader, depth + 1);
    } else {
      entry.text = std::move(*value);
    }
    block.push_back(VdfEntry{std::move(*key), std::move(entry)});
  }
}

bool SameAscii(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsNumber(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Text LibraryPath(const std::string& utf8) {
  const std::string path = IsValidUtf8(utf8) ? Utf8ToAnsi(utf8) : utf8;
  return platform::PathFromUser(path);
}

}  // namespace

std::vector<Text> LibrariesInVdf(const std::string& vdf) {
  VdfReader reader(vdf);
  const std::vector<VdfEntry> top = ReadBlock(reader, 0);
  std::vector<Text> libraries;
  for (const auto& [name, value] : top) {
    if (!SameAscii(name, "libraryfolders") || !value.isBlock) continue;
    for (const auto& [key, entry] : value.block) {
      if (!IsNumber(key)) continue;  // the old format's other keys: statistics
      if (!entry.isBlock) {
        if (!entry.text.empty()) libraries.push_back(LibraryPath(entry.text));
        continue;
      }
      for (const auto& [field, path] : entry.block) {
        if (SameAscii(field, "path") && !path.isBlock && !path.text.empty()) {
          libraries.push_back(LibraryPath(path.text));
        }
      }
    }
  }
  return libraries;
}

std::vector<Text> SteamLibraries(const Text& clientRoot, const std::vector<Text>& steamRoots) {
  std::vector<Text> roots = steamRoots;
  const Text clientLibrary = platform::SteamLibraryOf(clientRoot);
  // The library that holds the client may be Steam's own folder.
  if (!clientLibrary.empty()) roots.push_back(clientLibrary);
  std::vector<Text> candidates;
  for (const Text& root : roots) {
    for (const Text& vdf :
         {root + "\\steamapps\\libraryfolders.vdf", root + "\\config\\libraryfolders.vdf"}) {
      Bytes bytes;
      if (ReadFileIfThere(vdf, bytes) != FileRead::Read) continue;
      for (Text& library : LibrariesInVdf(bytes.data)) candidates.push_back(std::move(library));
    }
  }
  // After what the files list, so a library they name keeps the name they give it.
  candidates.insert(candidates.end(), roots.begin(), roots.end());
  std::vector<Text> libraries;
  std::vector<Text> identities;
  for (const Text& candidate : candidates) {
    const Text identity = platform::FolderIdentity(candidate);
    if (identity.empty()) continue;
    if (std::find(identities.begin(), identities.end(), identity) != identities.end()) continue;
    identities.push_back(identity);
    libraries.push_back(candidate);
  }
  return libraries;
}

Text WorkshopContentOf(const Text& library) {
  return library + "\\steamapps\\workshop\\content\\" + kGameWorkshopId;
}

// The mod reader on any modinfo.lua bytes: it gives a row or none, and a row names the folder and
// file it was read from.
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "mods/mod_reader.h"
#include "platform/native_paths.h"

namespace {

// A mods folder of its own in memory (or the system's temporary folder), removed at the end.
struct ModsFolder {
  ModsFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "modinfo-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "mods" / "workshop-1");
    mods = platform::PathText(root / "mods");
  }
  ~ModsFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root;
  Text mods;
};

const ModsFolder& Folder() {
  static const ModsFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const Text modFolder = Folder().mods + "\\workshop-1";
  const Text path = modFolder + "\\modinfo.lua";
  // Written in place: the program's own writes wait for the disk, which would slow every run.
  {
    std::ofstream file(platform::NativePath(path), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(file.good());
  }
  const std::optional<ModRow> row = ReadModInfo("modinfo.lua", path, Folder().mods);
  // Run too, but not compared: on a file Lua would not load, such as
  // "n=all_clients_require_mod=true", the flag read alone may differ from the row's, since the
  // name's expressions are not read there.
  AllClientsRequireMod(modFolder);
  if (row) {
    FUZZ_CHECK(row->folderName == "workshop-1");
    FUZZ_CHECK(row->modinfoPath == path);
    FUZZ_CHECK(!row->name.empty());
    FUZZ_CHECK(row->name.find('\0') == Text::npos);
  }
  return 0;
}

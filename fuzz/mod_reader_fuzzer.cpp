// The mod reader on any modinfo.lua bytes, run by Lua in its sandbox with small limits: it gives a
// row or none, a row names the folder and file it was read from, and what it read crosses to the
// scan and back unchanged.
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "lua/lua_job_wire.h"
#include "mods/mod_info_job.h"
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

// Small limits keep each input quick. Work inside the string library's C functions (a pattern
// that backtracks) is outside them; the scan bounds that with its reading process, and here
// libFuzzer's own time-out reports it.
constexpr SandboxLimits kLimits{200000, std::size_t{8} << 20, std::chrono::seconds(1)};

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
  // A state of its own for each input, read twice in it as the scan reads many files in one. A
  // state kept from input to input would hold garbage Lua has not yet collected, which libFuzzer
  // takes for a possible leak and looks for by scanning the whole heap, run after run.
  LuaSandbox sandbox(kLimits);
  const ModInfoFile info = ReadModInfoFile(path, "workshop-1", sandbox, true);
  FrameBuffer frames;
  frames.Space() = AnswerFrame(JobEnd::Answered, ModInfoData(info.info));
  std::string frame;
  FUZZ_CHECK(frames.Take(frame) == FrameTaken::Taken);
  JobEnd end = JobEnd::TimedOut;
  LuaData answer;
  FUZZ_CHECK(DecodeAnswer(frame, end, answer) && end == JobEnd::Answered);
  const std::optional<ModInfo> crossed = ModInfoOf(answer);
  FUZZ_CHECK(crossed.has_value());
  FUZZ_CHECK(AnswerFrame(end, ModInfoData(*crossed)) == AnswerFrame(end, ModInfoData(info.info)));
  const std::optional<ListedMod> row = ReadModInfo(modFolder, "workshop-1", sandbox);
  if (row) {
    FUZZ_CHECK(row->key == "workshop-1");
    FUZZ_CHECK(row->modinfoPath == path);
    FUZZ_CHECK(row->folder == modFolder);
    FUZZ_CHECK(!row->name.empty());
    FUZZ_CHECK(row->name.find('\0') == Text::npos);
  }
  return 0;
}

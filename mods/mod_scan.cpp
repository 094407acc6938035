#include "mods/mod_scan.h"

#include <map>
#include <utility>

#include "core/codepage.h"
#include "mods/mod_reader.h"

namespace {

// Two reading processes run a scan's files side by side: most machines have two cores or more, and
// the program itself mostly waits.
constexpr size_t kScanProcesses = 2;

// The mods as the scan reads them, one per key. The Workshop copy of a mod also in a mods
// folder takes the place of that one, among the Workshop's mods.
class ScannedMods {
 public:
  void Add(ListedMod mod, bool fromWorkshop) {
    const auto found = index_.find(mod.key);
    if (found != index_.end()) {
      if (!fromWorkshop || workshop_[found->second]) return;
      replaced_[found->second] = true;
    }
    index_[mod.key] = mods_.size();
    mods_.push_back(std::move(mod));
    workshop_.push_back(fromWorkshop);
    replaced_.push_back(false);
  }
  bool Has(const Text& key) const { return index_.count(key) != 0; }

  // All clients' mods first, then the server's own, each kind in scan order.
  std::vector<ListedMod> InListOrder() && {
    std::vector<ListedMod> ordered;
    ordered.reserve(mods_.size());
    for (bool serverOnly : {false, true}) {
      for (size_t i = 0; i < mods_.size(); ++i) {
        if ((mods_[i].kind == ModKind::ServerOnly) == serverOnly && !replaced_[i]) {
          ordered.push_back(std::move(mods_[i]));
        }
      }
    }
    return ordered;
  }

 private:
  std::vector<ListedMod> mods_;
  std::vector<bool> workshop_;
  std::vector<bool> replaced_;
  std::map<Text, size_t> index_;
};

}  // namespace

ModScan ScanMods(const std::vector<ModSource>& sources, const ReaderCommand& reader,
                 const OnModRead& onModRead, std::chrono::milliseconds timePerFile,
                 const StopAsked& stopAsked) {
  ModInfoJobs process(reader, timePerFile, stopAsked, kScanProcesses);
  // What each submitted file is: its mod's folder and source.
  std::vector<std::pair<Text, const ModSource*>> submitted;
  ScannedMods scanned;
  std::vector<std::pair<Text, UnreadableFile>> unread;  // with the key of each
  size_t taken = 0;
  const auto take = [&](std::vector<ModInfoRead> reads) {
    for (ModInfoRead& read : reads) {
      const auto& [folder, source] = submitted[taken++];
      if (read.missing) continue;  // a folder without modinfo.lua is no mod
      if (!read.info) {
        unread.push_back({read.key, {read.path, read.cause, Text(), read.fault}});
        continue;
      }
      // A file Lua cannot even load gives the game no mod to show.
      if (!read.info->loadError.empty()) {
        unread.push_back(
            {read.key,
             {read.path, UnreadableCause::LuaError, Utf8RunsToAnsi(read.info->loadError)}});
        continue;
      }
      std::optional<ListedMod> mod = RowOf(std::move(*read.info), read.key, folder, read.path);
      if (!mod) continue;
      mod->locale = source->locale;
      if (onModRead) onModRead(*mod);
      scanned.Add(std::move(*mod), source->workshop);
    }
  };
  const auto stopped = [&stopAsked] { return stopAsked && stopAsked(); };
  for (const ModSource& source : sources) {
    for (const ModFolder& folder : ModFoldersOf(source)) {
      if (stopped()) break;
      submitted.emplace_back(folder.folder, &source);
      process.Submit(folder.folder + "\\modinfo.lua", folder.key, false, source.locale);
      take(process.TakeDone());
    }
  }
  // Stopped, the answers still outstanding are not waited for: the process ends with the scan.
  take(process.Finish());
  ModScan scan;
  // A mod whose file was left unread in one place and read in another is listed, not missed.
  for (auto& [key, file] : unread) {
    if (file.cause == UnreadableCause::ReaderNotStarted) {
      scan.readerNotStarted = true;
      scan.readerFault = file.fault;
    } else if (!scanned.Has(key)) {
      scan.unread.push_back(std::move(file));
    }
  }
  scan.mods = std::move(scanned).InListOrder();
  return scan;
}

std::optional<UnreadableFile> ReadModOptions(ListedMod& mod, const ReaderCommand& reader,
                                             const StopAsked& stopAsked) {
  if (mod.optionsRead) return std::nullopt;
  ModInfoJobs process(reader, kModInfoTime, stopAsked);
  process.Submit(mod.modinfoPath, mod.key, true, mod.locale);
  std::vector<ModInfoRead> reads = process.Finish();
  if (reads.size() != 1) return std::nullopt;  // stopped: the options stay unread
  mod.optionsRead = true;
  if (reads[0].info) {
    mod.options = std::move(reads[0].info->options);
    return std::nullopt;
  }
  const UnreadableCause cause = reads[0].missing ? UnreadableCause::CannotOpen : reads[0].cause;
  return UnreadableFile{mod.modinfoPath, cause, Text(), reads[0].fault};
}

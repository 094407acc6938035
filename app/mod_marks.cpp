#include "app/mod_marks.h"

#include <algorithm>

#include "app/main_window_layout.h"
#include "mods/mod_row_cells.h"
#include "server/log_finding_text.h"
#include "ui/controls.h"

namespace {

// The marks from the strongest: a mod that surely failed over one not loaded over a suspect. They
// stand before the name, where a narrow column still shows them.
const Text kFailedMark = "【出错】";
const Text kNotLoadedMark = "【未加载】";
const Text kSuspectMark = "【可疑】";

int Strength(const Text& mark) {
  return mark == kFailedMark ? 3 : mark == kNotLoadedMark ? 2 : 1;
}

Text MarkOf(const LogFinding& finding) {
  if (finding.kind == LogFindingKind::ModNotLoaded) return kNotLoadedMark;
  return finding.suspect ? kSuspectMark : kFailedMark;
}

}  // namespace

std::vector<ModMark> ModMarksOf(const std::vector<ShardLogRead>& logs) {
  std::vector<ModMark> marks;
  for (const ShardLogRead& log : logs) {
    for (const LogFinding& finding : log.run.findings) {
      if (finding.modKey.empty()) continue;
      const Text mark = MarkOf(finding);
      const Text line = ShardShownName(log.shard.shard) + "：" + LogFindingText(finding, log.place);
      auto marked = std::find_if(marks.begin(), marks.end(),
                                 [&](const ModMark& m) { return m.key == finding.modKey; });
      if (marked == marks.end()) {
        marks.push_back({finding.modKey, mark, line});
        continue;
      }
      if (Strength(mark) > Strength(marked->mark)) marked->mark = mark;
      // A mod that fails the same way on both shards, or twice, is said once.
      if (marked->hover.find(line) == Text::npos) marked->hover += "\n" + line;
    }
  }
  return marks;
}

void ShowModMarks(const ProgramState& state) {
  for (size_t row = 0; row < state.rows.size(); ++row) {
    const ListedMod& mod = state.listedMods[state.rows[row]];
    const int number = static_cast<int>(row);
    const auto marked = std::find_if(state.modMarks.begin(), state.modMarks.end(),
                                     [&](const ModMark& m) { return m.key == mod.key; });
    const Text name = RowCells(number + 1, mod, std::nullopt, CellWords::Window).name;
    SetListItemText(kModList, number, kNameColumn,
                    marked == state.modMarks.end() ? name : marked->mark + name);
    // What the log said comes first: it is what went wrong last time.
    Text hover = marked == state.modMarks.end() ? Text() : marked->hover;
    const Text note = RowNote(mod, state.listedMods);
    if (!note.empty()) hover += (hover.empty() ? "" : "\n") + note;
    SetListItemHover(kModList, number, hover);
  }
}

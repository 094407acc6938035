#include "world/po_entries.h"

#include <algorithm>

namespace {

bool IsBlank(std::string_view line) {
  return line.empty() || line == "\r";
}

// Whether a line of the block is a msgctxt that starts with one of the prefixes.
bool Wanted(std::string_view block, const std::vector<std::string_view>& prefixes) {
  constexpr std::string_view kContext = "msgctxt \"";
  for (size_t start = 0; start < block.size();) {
    size_t end = block.find('\n', start);
    if (end == std::string_view::npos) end = block.size();
    std::string_view line = block.substr(start, end - start);
    if (line.substr(0, kContext.size()) == kContext) {
      line.remove_prefix(kContext.size());
      if (std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view prefix) {
            return line.substr(0, prefix.size()) == prefix;
          })) {
        return true;
      }
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string PickPoEntries(std::string_view po, const std::vector<std::string_view>& prefixes) {
  std::string picked;
  bool header = true;
  size_t blockStart = 0;
  const auto endBlock = [&](size_t end) {
    const std::string_view block = po.substr(blockStart, end - blockStart);
    if (!block.empty() && (header || Wanted(block, prefixes))) {
      picked.append(block);
      picked += '\n';
    }
    if (!block.empty()) header = false;
  };
  size_t start = 0;
  while (start < po.size()) {
    size_t end = po.find('\n', start);
    const size_t next = end == std::string_view::npos ? po.size() : end + 1;
    if (end == std::string_view::npos) end = po.size();
    if (IsBlank(po.substr(start, end - start))) {
      endBlock(start);
      blockStart = next;
    }
    start = next;
  }
  endBlock(po.size());
  return picked;
}

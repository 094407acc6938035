// The server log reader on any bytes: it never breaks, and how the bytes come in pieces (split
// anywhere, a line or a character across two pieces, or a byte at a time) changes nothing of what
// it finds.
#include "fuzz/fuzz_input.h"
#include "server/server_log.h"

namespace {

LogReading Reading() {
  LogReading reading;
  reading.enabledMods = {{"workshop-1", "One"}, {"workshop-2", "Two"}};
  return reading;
}

void CheckSame(const LogRun& whole, const LogRun& pieces) {
  FUZZ_CHECK(whole.verdict == pieces.verdict);
  FUZZ_CHECK(whole.lines == pieces.lines);
  FUZZ_CHECK(whole.firstLine == pieces.firstLine);
  FUZZ_CHECK(whole.notText == pieces.notText);
  FUZZ_CHECK(whole.build == pieces.build && whole.cluster == pieces.cluster);
  FUZZ_CHECK(whole.findings.size() == pieces.findings.size());
  for (size_t i = 0; i < whole.findings.size(); ++i) {
    const LogFinding& a = whole.findings[i];
    const LogFinding& b = pieces.findings[i];
    FUZZ_CHECK(a.kind == b.kind && a.modKey == b.modKey && a.suspect == b.suspect &&
               a.line == b.line && a.lines == b.lines);
    FUZZ_CHECK(a.line >= 0 && a.line <= whole.lines);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const size_t split = input.Byte();
  const std::string bytes = input.Rest();
  const LogRun whole = ReadServerLogBytes(bytes, Reading());
  ServerLogReader reader(Reading());
  const size_t at = bytes.empty() ? 0 : split % (bytes.size() + 1);
  reader.Take(std::string_view(bytes).substr(0, at));
  reader.Take(std::string_view(bytes).substr(at));
  CheckSame(whole, reader.Finish());
  // A byte at a time, every line is put together across pieces and read as a line: the lines
  // the whole passes over must be those that mean nothing.
  ServerLogReader bytewise(Reading());
  for (size_t i = 0; i < bytes.size(); ++i) bytewise.Take(std::string_view(bytes).substr(i, 1));
  CheckSame(whole, bytewise.Finish());
  return 0;
}

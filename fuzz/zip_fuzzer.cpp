// The zip reader on any bytes: an archive that does not open holds no members; each member of one
// that opens reads the same way twice, within the limit, and a failed read gives no bytes.
#include "fuzz/fuzz_input.h"
#include "platform/zip_archive.h"

namespace {

constexpr size_t kLimit = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  ZipArchive zip;
  const ZipFault opened =
      zip.OpenBytes(Bytes{std::string(reinterpret_cast<const char*>(data), size)});
  const std::vector<std::string> members = zip.Members();
  if (opened != ZipFault::None) {
    FUZZ_CHECK(members.empty());
    return 0;
  }
  for (const std::string& name : members) {
    Bytes first;
    Bytes second;
    const ZipFault read = zip.Read(name, first, kLimit);
    FUZZ_CHECK(zip.Read(name, second, kLimit) == read);
    FUZZ_CHECK(first == second);
    FUZZ_CHECK(first.data.size() <= kLimit);
    FUZZ_CHECK(read != ZipFault::NoSuchMember);
    if (read != ZipFault::None) FUZZ_CHECK(first.data.empty());
  }
  return 0;
}

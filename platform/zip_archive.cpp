#include "platform/zip_archive.h"

#include <zip.h>

#include <utility>

#include "platform/files.h"
#include "platform/zip_file_source.h"

struct ZipArchive::State {
  Bytes bytes;  // what the archive reads from; outlives the archive
  zip_t* zip = nullptr;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (zip != nullptr) zip_discard(zip);
  }
};

namespace {

// The fault of a member that libzip could not open or read.
ZipFault MemberFault(int code) {
  switch (code) {
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return ZipFault::Unsupported;
    case ZIP_ER_MEMORY:
      return ZipFault::TooLarge;
    default:
      return ZipFault::Corrupt;
  }
}

}  // namespace

ZipArchive::ZipArchive() = default;
ZipArchive::~ZipArchive() = default;
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;

ZipFault ZipArchive::Open(const Text& path) {
  state_.reset();
  Bytes bytes;
  switch (ReadFileIfThere(path, bytes)) {
    case FileRead::Read:
      return OpenBytes(std::move(bytes));
    case FileRead::Missing:
      return ZipFault::Missing;
    case FileRead::Unreadable:
      return ZipFault::Unreadable;
  }
  return ZipFault::Unreadable;
}

ZipFault ZipArchive::OpenInPlace(const Text& path) {
  state_.reset();
  Bytes start;
  const FileRead read = ReadFileInPieces(path, [&](std::string_view piece) {
    start.data.append(piece);
    return false;
  });
  if (read != FileRead::Read)
    return read == FileRead::Missing ? ZipFault::Missing : ZipFault::Unreadable;
  // libzip takes an empty file for a new archive, as above.
  if (start.data.empty()) return ZipFault::NotAZip;
  auto state = std::make_unique<State>();
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = platform::ZipFileSource(path, &error);
  if (source != nullptr) {
    state->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (state->zip == nullptr) zip_source_free(source);
  }
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  if (state->zip == nullptr) {
    return code == ZIP_ER_OPEN || code == ZIP_ER_READ ? ZipFault::Unreadable : ZipFault::NotAZip;
  }
  state_ = std::move(state);
  return ZipFault::None;
}

ZipFault ZipArchive::OpenBytes(Bytes bytes) {
  state_.reset();
  // libzip takes an empty file for a new archive; the game reads none from it.
  if (bytes.data.empty()) return ZipFault::NotAZip;
  auto state = std::make_unique<State>();
  state->bytes = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_buffer_create(state->bytes.data.data(), state->bytes.data.size(), 0, &error);
  if (source != nullptr) {
    // The consistency checks compare each member's local header with the directory, so a
    // directory that points into nonsense is caught here and not at each read.
    state->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (state->zip == nullptr) zip_source_free(source);
  }
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  if (state->zip == nullptr) return code == ZIP_ER_MEMORY ? ZipFault::TooLarge : ZipFault::NotAZip;
  state_ = std::move(state);
  return ZipFault::None;
}

std::vector<std::string> ZipArchive::Members() const {
  std::vector<std::string> names;
  if (!state_) return names;
  const zip_int64_t count = zip_get_num_entries(state_->zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(state_->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name != nullptr) names.emplace_back(name);
  }
  return names;
}

ZipFault ZipArchive::Read(std::string_view name, Bytes& bytes, std::size_t limit) const {
  bytes = Bytes();
  // libzip takes zero-terminated names, so a name with a zero byte in it names no member.
  if (!state_ || name.find('\0') != std::string_view::npos) return ZipFault::NoSuchMember;
  const std::string wanted(name);
  const zip_int64_t index = zip_name_locate(state_->zip, wanted.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) return ZipFault::NoSuchMember;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(state_->zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0) {
    return ZipFault::Corrupt;
  }
  if (stat.size > limit) return ZipFault::TooLarge;
  zip_file_t* file = zip_fopen_index(state_->zip, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) return MemberFault(zip_error_code_zip(zip_get_error(state_->zip)));
  std::string data(static_cast<std::size_t>(stat.size), '\0');
  std::size_t done = 0;
  while (done < data.size()) {
    const zip_int64_t n = zip_fread(file, data.data() + done, data.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // One read past the end: libzip compares the checksum when the data ends, and data that goes
  // on past the size the directory gives is no member of that size.
  char extra = 0;
  const zip_int64_t past = done == data.size() ? zip_fread(file, &extra, 1) : -1;
  const ZipFault fault = past == 0  ? ZipFault::None
                         : past > 0 ? ZipFault::Corrupt
                                    : MemberFault(zip_error_code_zip(zip_file_get_error(file)));
  zip_fclose(file);
  if (fault != ZipFault::None) return fault;
  bytes.data = std::move(data);
  return ZipFault::None;
}

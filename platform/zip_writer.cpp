#include "platform/zip_writer.h"

#include "platform/file_calls.h"
#include "platform/zip_file_source.h"

namespace {

// What the user is told for libzip's error: the system's error behind it where there is one.
FileFault FaultOf(zip_error_t* error) {
  const int system = zip_error_code_system(error);
  if (system != 0 && zip_error_system_type(error) != ZIP_ET_ZLIB) {
    return platform::FaultOfError(static_cast<unsigned long>(system));
  }
  return FileFault::Other;
}

}  // namespace

FileFailure WriteZip(const Text& path, const std::vector<ZipWriteMember>& members) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = platform::ZipFileSource(path, &error);
  zip_t* zip =
      target == nullptr ? nullptr : zip_open_from_source(target, ZIP_CREATE | ZIP_EXCL, &error);
  if (zip == nullptr) {
    if (target != nullptr) zip_source_free(target);
    const FileFault fault = FaultOf(&error);
    zip_error_fini(&error);
    return {path, fault};
  }
  zip_error_fini(&error);
  for (const ZipWriteMember& member : members) {
    if (member.file.empty()) {
      if (zip_dir_add(zip, member.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0) continue;
      zip_discard(zip);
      return {path, FileFault::Other};
    }
    zip_error_t sourceError;
    zip_error_init(&sourceError);
    zip_source_t* source = platform::ZipFileSource(member.file, &sourceError);
    if (source == nullptr) {
      const FileFault fault = FaultOf(&sourceError);
      zip_error_fini(&sourceError);
      zip_discard(zip);
      return {member.file, fault};
    }
    zip_error_fini(&sourceError);
    const zip_int64_t index = zip_file_add(zip, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(zip);
      return {path, FileFault::Other};
    }
    // A backup is taken before every change; speed counts more than the last few percent.
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }
  if (zip_close(zip) == 0) return {path, FileFault::None};
  // libzip removed its temporary file; the archive was never put at the path.
  const FileFault fault = FaultOf(zip_get_error(zip));
  zip_discard(zip);
  return {path, fault == FileFault::None ? FileFault::Other : fault};
}

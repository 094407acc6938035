#include "tests/support/zip_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>

Bytes ZipFixture(const std::vector<ZipFixtureMember>& members) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  EXPECT_NE(buffer, nullptr);
  if (buffer == nullptr) return Bytes();
  // The archive gives the buffer back at its close; the written bytes are read from it then.
  zip_source_keep(buffer);
  zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  if (zip == nullptr) {
    zip_source_free(buffer);
    return Bytes();
  }
  for (const ZipFixtureMember& member : members) {
    zip_source_t* data =
        zip_source_buffer_create(member.bytes.data(), member.bytes.size(), 0, &error);
    const zip_int64_t index = zip_file_add(zip, member.name.c_str(), data, ZIP_FL_ENC_GUESS);
    EXPECT_GE(index, 0) << member.name;
    if (index < 0) {
      zip_source_free(data);
      continue;
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                             member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  EXPECT_EQ(zip_close(zip), 0) << zip_strerror(zip);
  Bytes bytes;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
    bytes.data.resize(static_cast<size_t>(stat.size));
    const zip_int64_t read = zip_source_read(buffer, bytes.data.data(), bytes.data.size());
    EXPECT_EQ(read, static_cast<zip_int64_t>(bytes.data.size()));
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

size_t OffsetIn(const Bytes& archive, const std::string& bytes) {
  const size_t offset = archive.data.find(bytes);
  EXPECT_NE(offset, std::string::npos) << "the archive holds no " << bytes;
  return offset == std::string::npos ? 0 : offset;
}

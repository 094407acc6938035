#include "lua/lua_job_wire.h"

#include <cstdint>
#include <cstring>

namespace {

// Larger frames are taken as garbled: no job of the reading process comes near.
constexpr std::uint32_t kLargestFrame = 1u << 30;
// Tables within tables as deep as the reader keeps them, and a little more.
constexpr int kWireDepthLimit = 40;

class Writer {
 public:
  void Count(std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      bytes_ += static_cast<char>((value >> shift) & 0xFF);
  }
  void Flag(bool value) { bytes_ += value ? '\1' : '\0'; }
  void Byte(char value) { bytes_ += value; }
  void String(const std::string& value) {
    Count(value.size());
    bytes_ += value;
  }
  void Data(const LuaData& data) {
    bytes_ += static_cast<char>(data.kind);
    switch (data.kind) {
      case LuaData::Kind::Nil:
        break;
      case LuaData::Kind::Boolean:
        Flag(data.boolean);
        break;
      case LuaData::Kind::Number: {
        char raw[sizeof(double)];
        std::memcpy(raw, &data.number, sizeof raw);
        bytes_.append(raw, sizeof raw);
        break;
      }
      case LuaData::Kind::String:
        String(data.string);
        break;
      case LuaData::Kind::Table:
        Count(data.fields.size());
        for (const auto& [key, value] : data.fields) {
          Data(key);
          Data(value);
        }
        break;
    }
  }
  std::string Framed() const {
    Writer frame;
    frame.Count(bytes_.size());
    return frame.bytes_ + bytes_;
  }

 private:
  std::string bytes_;
};

class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}

  bool Count(std::size_t& value) {
    if (bytes_.size() - at_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      value |= static_cast<std::size_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    }
    at_ += 4;
    return true;
  }
  bool Flag(bool& value) {
    if (at_ >= bytes_.size() || static_cast<unsigned char>(bytes_[at_]) > 1) return false;
    value = bytes_[at_++] == '\1';
    return true;
  }
  bool String(std::string& value) {
    std::size_t size = 0;
    if (!Count(size) || bytes_.size() - at_ < size) return false;
    value.assign(bytes_, at_, size);
    at_ += size;
    return true;
  }
  bool Data(LuaData& data, int depth = 0) {
    if (depth > kWireDepthLimit || at_ >= bytes_.size()) return false;
    const int kind = static_cast<unsigned char>(bytes_[at_++]);
    switch (static_cast<LuaData::Kind>(kind)) {
      case LuaData::Kind::Nil:
        data = LuaData();
        return true;
      case LuaData::Kind::Boolean: {
        bool value = false;
        if (!Flag(value)) return false;
        data = LuaData::Boolean(value);
        return true;
      }
      case LuaData::Kind::Number: {
        double value = 0;
        if (bytes_.size() - at_ < sizeof value) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        data = LuaData::Number(value);
        return true;
      }
      case LuaData::Kind::String: {
        std::string value;
        if (!String(value)) return false;
        data = LuaData::String(std::move(value));
        return true;
      }
      case LuaData::Kind::Table: {
        std::size_t count = 0;
        // Each entry takes two bytes at least, so a garbled count cannot reserve much.
        if (!Count(count) || count > (bytes_.size() - at_) / 2) return false;
        std::vector<LuaField> fields(count);
        for (auto& [key, value] : fields) {
          if (!Data(key, depth + 1) || !Data(value, depth + 1)) return false;
        }
        data = LuaData::Table(std::move(fields));
        return true;
      }
    }
    return false;
  }
  bool Byte(char& value) {
    if (at_ >= bytes_.size()) return false;
    value = bytes_[at_++];
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::string ReadyFrame() {
  return Writer().Framed();
}

std::string& FrameBuffer::Space() {
  // What was taken goes before more arrives, so the bytes never move more than once.
  bytes_.erase(0, start_);
  start_ = 0;
  return bytes_;
}

FrameTaken FrameBuffer::Take(std::string& frame) {
  if (bytes_.size() - start_ < 4) return FrameTaken::None;
  std::size_t size = 0;
  for (int i = 0; i < 4; ++i) {
    size |= static_cast<std::size_t>(static_cast<unsigned char>(bytes_[start_ + i])) << (8 * i);
  }
  if (size > kLargestFrame) return FrameTaken::Malformed;
  if (bytes_.size() - start_ - 4 < size) return FrameTaken::None;
  frame.assign(bytes_, start_ + 4, size);
  start_ += 4 + size;
  return FrameTaken::Taken;
}

void FrameBuffer::Clear() {
  bytes_.clear();
  start_ = 0;
}

std::string JobFrame(const LuaJobRequest& job) {
  Writer writer;
  writer.Byte(job.kind);
  writer.Count(static_cast<std::size_t>(job.time.count()));
  writer.Data(job.request);
  return writer.Framed();
}

bool DecodeJob(const std::string& frame, LuaJobRequest& job) {
  Reader reader(frame);
  std::size_t time = 0;
  if (!reader.Byte(job.kind) || !reader.Count(time)) return false;
  job.time = std::chrono::milliseconds(time);
  return reader.Data(job.request) && reader.AtEnd();
}

std::string AnswerFrame(JobEnd end, const LuaData& answer) {
  Writer writer;
  writer.Flag(end == JobEnd::TimedOut);
  writer.Data(answer);
  return writer.Framed();
}

bool DecodeAnswer(const std::string& frame, JobEnd& end, LuaData& answer) {
  Reader reader(frame);
  bool timedOut = false;
  if (!reader.Flag(timedOut) || !reader.Data(answer) || !reader.AtEnd()) return false;
  end = timedOut ? JobEnd::TimedOut : JobEnd::Answered;
  return true;
}

std::string DataFrame(const LuaData& data) {
  Writer writer;
  writer.Data(data);
  return writer.Framed();
}

bool DecodeData(const std::string& bytes, LuaData& data) {
  Reader reader(bytes);
  return reader.Data(data) && reader.AtEnd();
}

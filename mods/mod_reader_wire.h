// What the mod scan and its reading process say to each other, as frames of bytes: a length
// (four bytes, least significant first) and that many bytes. The process first sends an empty
// frame when it is ready; then each request (a modinfo.lua's path, its mod's key and whether its
// options are wanted) gets one answer (whether the file could be read, and what it gives), in
// order.
#pragma once

#include <string>

#include "core/text.h"
#include "mods/mod_reader.h"

// The first byte of a request names its job: a modinfo.lua, or another job the process serves
// (see ReaderJob).
inline constexpr char kModInfoJob = 'm';

std::string ReadyFrame();
std::string RequestFrame(const Text& path, const Text& key, bool withOptions);
std::string AnswerFrame(const ModInfoFile& file);

enum class FrameTaken { None, Taken, Malformed };

// What has arrived and was not taken as frames yet.
class FrameBuffer {
 public:
  // Where what arrives is appended.
  std::string& Space();
  // Takes the first whole frame; None while it has not all arrived.
  FrameTaken Take(std::string& frame);
  void Clear();

 private:
  std::string bytes_;
  size_t start_ = 0;  // where the frames not taken yet begin
};
bool DecodeRequest(const std::string& frame, Text& path, Text& key, bool& withOptions);
bool DecodeAnswer(const std::string& frame, ModInfoFile& file);

// A request for another job: its byte and what the job reads.
std::string JobFrame(char job, const std::string& request);
bool DecodeJob(const std::string& frame, char& job, std::string& request);

// An answer that is data, for jobs whose answers are.
std::string DataFrame(const LuaData& data);
bool DecodeData(const std::string& frame, LuaData& data);

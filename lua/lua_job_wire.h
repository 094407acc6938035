// What a program and its reading process (see lua_job_service.h) say to each other, as frames of
// bytes: a length (four bytes, least significant first) and that many bytes. The process first
// sends an empty frame when it is ready; then each job (its kind, its time and a request as Lua
// data) gets one answer (how it ended and what it gives as Lua data), in order.
#pragma once

#include <chrono>
#include <string>

#include "lua/lua_data.h"

std::string ReadyFrame();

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

// A job: the byte of its kind, how long the process may spend on it, and what it works on.
struct LuaJobRequest {
  char kind = 0;
  std::chrono::milliseconds time{0};
  LuaData request;
};
std::string JobFrame(const LuaJobRequest& job);
bool DecodeJob(const std::string& frame, LuaJobRequest& job);

// How the process ended a job: with its answer, or at its time (counted by the process).
enum class JobEnd { Answered, TimedOut };
std::string AnswerFrame(JobEnd end, const LuaData& answer);
bool DecodeAnswer(const std::string& frame, JobEnd& end, LuaData& answer);

// Lua data alone as a frame: also how data is kept in a file.
std::string DataFrame(const LuaData& data);
bool DecodeData(const std::string& frame, LuaData& data);

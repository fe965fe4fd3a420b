/*
 * Collects one record a picture in memory and writes them all as CSV in a single call to Write;
 * durations are kept in seconds and become milliseconds only there.
 */
#include "frontend/sdl/frame_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace frontend {
namespace {
// A minute of pictures at 60 fps before the list grows.
constexpr std::size_t kReservedPictures = 3600;
constexpr double kMillisecondsPerSecond = 1000;
}  // namespace

FrameLog::FrameLog(std::filesystem::path file) : file_(std::move(file)) { pictures_.reserve(kReservedPictures); }

void FrameLog::Add(const Picture& picture) { pictures_.push_back(picture); }

bool FrameLog::Write(std::string& error) const {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file_.c_str(), "w"), std::fclose);
  if (!out) {
    error = "cannot write the frame log " + file_.string() + ": " + std::strerror(errno);
    return false;
  }
  bool written = std::fprintf(out.get(), "%.*s\n", static_cast<int>(kHeader.size()), kHeader.data()) > 0;
  // After a failed line the && skips the remaining ones, so one failure decides the result.
  for (const Picture& p : pictures_)
    written = written && std::fprintf(out.get(), "%.4f,%d,%.3f,%.3f,%.3f,%d\n", p.at, p.steps, p.stepSeconds * kMillisecondsPerSecond,
                                      p.drawSeconds * kMillisecondsPerSecond, p.presentSeconds * kMillisecondsPerSecond, p.crowd) > 0;
  // Closed by hand because the deleter would drop fclose's result, and buffered lines may fail to
  // reach the disk only then. Releasing first keeps the file from being closed twice.
  std::FILE* file = out.release();
  if (std::fclose(file) != 0) written = false;
  if (!written) error = "cannot write the frame log " + file_.string() + ": " + std::strerror(errno);
  return written;
}

}  // namespace frontend

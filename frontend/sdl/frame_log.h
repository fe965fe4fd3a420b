#pragma once
// The window's frame, measured from outside: each picture's engine steps and their time, the
// time to build and submit the picture, the time to present it and the live crowd it showed,
// kept in memory and written as CSV when the window closes (--frame-log). A benchmark reads
// it for frames per second and the drawing's median and 95th percentile.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

class FrameLog {
 public:
  // What one picture took, in seconds of real time.
  struct Picture {
    double at = 0;  // since the window's loop began
    int steps = 0;
    double stepSeconds = 0;
    double drawSeconds = 0;     // building and submitting the picture
    double presentSeconds = 0;  // SDL_RenderPresent: where a CPU renderer finishes filling
    int crowd = 0;              // the live count the caller asked for (enemies, in the game)
  };

  static constexpr std::string_view kHeader = "seconds,steps,step_ms,draw_ms,present_ms,crowd";

  explicit FrameLog(std::filesystem::path file);

  void Add(const Picture& picture);
  std::size_t size() const { return pictures_.size(); }
  // Writes the header and one line a picture; false with `error` naming the file otherwise.
  bool Write(std::string& error) const;

 private:
  std::filesystem::path file_;
  std::vector<Picture> pictures_;
};

}  // namespace frontend

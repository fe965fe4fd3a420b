// The frontend tests run without a display or a sound card (CI has neither): SDL's offscreen
// video and dummy audio drivers, drawing in software (the offscreen driver's OpenGL path loads
// Mesa, whose allocations outlive SDL and trip the leak checker). Variables already set win.

#include <cstdlib>

namespace {

const bool kDriversChosen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  return true;
}();

}  // namespace

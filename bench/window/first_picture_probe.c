// Loaded into the game (LD_PRELOAD) by first_picture.sh: the first SDL_RenderPresent prints the
// milliseconds since FIRST_PICTURE_START (seconds of the real-time clock, set just before the
// game was started) and ends the process.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

void SDL_RenderPresent(void* renderer) {
  void (*present)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  present(renderer);
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const char* start = getenv("FIRST_PICTURE_START");
  const double seconds = (double)now.tv_sec + (double)now.tv_nsec / 1e9 - (start ? atof(start) : 0);
  fprintf(stderr, "first picture after %.0f ms\n", seconds * 1000);
  _exit(0);
}

#pragma once
// A run's time as the player reads it everywhere: whole minutes and seconds, "m:ss" ("0:07",
// "12:30"), the seconds cut down rather than rounded, so a screen never shows a second not yet
// survived. Negative times read "0:00".

#include <string>

namespace game {

std::string ClockText(double seconds);

}  // namespace game

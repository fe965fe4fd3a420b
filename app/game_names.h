#pragma once
// What the engine and the window frontend need to know of this game by name. Neither knows a
// game of its own: the executable hands these over.

#include <string>

namespace app {

struct GameNames {
  std::string title;        // of the window
  std::string iconSprite;   // the window's icon, the same sprite as the installed desktop icon
  std::string storeFolder;  // the player's saved data, under the user's data home
  // The on-screen joysticks that a gamepad's sticks drive, by object name.
  std::string moveJoystick;
  std::string shootJoystick;
  // The watch bar's look (a replay watched in the window): its panel, a button, the chosen speed.
  std::string watchPanelSprite;
  std::string watchButtonSprite;
  std::string watchChosenSprite;

  // Shardkeep's, the joysticks taken from the paths the game looks them up by.
  static GameNames Shardkeep();
};

}  // namespace app

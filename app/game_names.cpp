/*
 * Fills in the names by which the engine and window know this game, cutting the joystick names out
 * of the game's lookup paths.
 */
#include "app/game_names.h"

#include <string_view>

#include "game/player/gun.h"
#include "game/player/player.h"

namespace app {
namespace {

// Without a slash, rfind gives npos, and adding 1 wraps to 0: the whole path is kept.
std::string LastName(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

}  // namespace

GameNames GameNames::Shardkeep() {
  return {.title = "Shardkeep",
          .iconSprite = "desktop_icon",
          .storeFolder = "shardkeep",
          .moveJoystick = LastName(game::Player::kMoveJoystick.path),
          .shootJoystick = LastName(game::Gun::kShootJoystick.path),
          .watchPanelSprite = "panel",
          .watchButtonSprite = "button",
          .watchChosenSprite = "button_gold"};
}

}  // namespace app

#pragma once
// The characters a player can choose, as the data offers them: the template of every character
// button of the game scene, in the order of the selection screen.

#include <string>
#include <vector>

namespace engine {
class DataCatalog;
}  // namespace engine

namespace app {

class CharacterRoster {
 public:
  static constexpr const char* kScene = "game";
  static constexpr const char* kButtonType = "职业按钮";

  static std::vector<std::string> Names(const engine::DataCatalog& catalog);
};

}  // namespace app

#pragma once
// The characters a player can choose, by the names the selection shows (their templates'
// names: "Ranger", "Stormcaller", ...), read from the game's data: every character button of
// every scene, in the order the data gives them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataCatalog;
}

namespace autoplay {

class CharacterRoster {
 public:
  explicit CharacterRoster(const engine::DataCatalog& catalog);

  const std::vector<std::string>& names() const { return names_; }
  bool Has(std::string_view name) const;
  // "Ranger, Stormcaller, ...", for messages.
  std::string NameList() const;

 private:
  std::vector<std::string> names_;
};

}  // namespace autoplay

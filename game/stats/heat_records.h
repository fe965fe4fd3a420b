#pragma once
// The Heat ladder's records in the key-value store, each under its own key and so written as
// durably as the store writes: "HeatBest.<character>", the highest Heat that character has won
// (absent: no win yet); "HeatUnlocked", the highest Heat open to every character (one above the
// highest won by any); "EndlessBest.<character>", the longest endless run in whole seconds.
// A store from before the ladder has none of them: nothing won, Heat 0 and no endless.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace game {

class HeatRecords {
 public:
  static constexpr std::string_view kBestPrefix = "HeatBest.";
  static constexpr std::string_view kUnlockedKey = "HeatUnlocked";
  static constexpr std::string_view kEndlessPrefix = "EndlessBest.";

  explicit HeatRecords(engine::KeyValueStore& store) : store_(store) {}

  std::optional<std::int32_t> BestWon(std::string_view character) const;
  // The highest Heat a run may be played at, at most `top`.
  std::int32_t Unlocked(std::int32_t top) const;
  // Endless opens with the first win.
  bool EndlessUnlocked() const { return Unlocked(1) >= 1; }
  // Seconds, 0 when none.
  std::int32_t EndlessBest(std::string_view character) const;

  // A won run at `heat`: the character's best and the unlocked level rise, never fall.
  void RecordWin(std::string_view character, std::int32_t heat);
  // An endless run that lasted `seconds`; true when it is the character's new record.
  bool OfferEndless(std::string_view character, float seconds);

 private:
  static std::string Key(std::string_view prefix, std::string_view character);
  engine::KeyValueStore& store_;
};

}  // namespace game

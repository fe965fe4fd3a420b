/*
 * Reads and raises the ladder's records straight in the store, with no copy held here. A record is
 * written only when the new figure beats the stored one.
 */
#include "game/stats/heat_records.h"

#include <algorithm>

#include "engine/core/key_value_store.h"

namespace game {

std::string HeatRecords::Key(std::string_view prefix, std::string_view character) {
  return std::string(prefix) + std::string(character);
}

std::optional<std::int32_t> HeatRecords::BestWon(std::string_view character) const {
  const std::string key = Key(kBestPrefix, character);
  if (!store_.HasKey(key)) return std::nullopt;
  const int best = store_.GetInt(key, 0);
  if (best < 0) return std::nullopt;  // a hand-edited value below the ladder
  return best;
}

std::int32_t HeatRecords::Unlocked(std::int32_t top) const {
  // The inner max keeps the upper bound from falling below 0, as std::clamp requires. A stored 5
  // with `top` 3 gives 3.
  return std::clamp(store_.GetInt(kUnlockedKey, 0), 0, std::max(top, 0));
}

std::int32_t HeatRecords::EndlessBest(std::string_view character) const {
  return std::max(store_.GetInt(Key(kEndlessPrefix, character), 0), 0);
}

void HeatRecords::RecordWin(std::string_view character, std::int32_t heat) {
  if (heat < 0) return;
  const std::optional<std::int32_t> best = BestWon(character);
  if (!best || heat > *best) store_.SetInt(Key(kBestPrefix, character), heat);
  if (heat + 1 > store_.GetInt(kUnlockedKey, 0)) store_.SetInt(kUnlockedKey, heat + 1);
}

bool HeatRecords::OfferEndless(std::string_view character, float seconds) {
  // Capped below the int limit before the cast. 61.9 counts as 61, which does not beat a stored
  // 61.
  const int whole = seconds > 0 ? static_cast<int>(std::min(seconds, 2.0e9f)) : 0;
  if (whole <= EndlessBest(character)) return false;
  store_.SetInt(Key(kEndlessPrefix, character), whole);
  return true;
}

}  // namespace game

#pragma once
// The tags the scene data gives to what bullets, halos, black holes, turrets and aim can hit.

#include <string_view>

namespace game {

inline constexpr std::string_view kEnemyTag = "enemy";
inline constexpr std::string_view kBossTag = "boss";

}  // namespace game

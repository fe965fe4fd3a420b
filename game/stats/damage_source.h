#pragma once
// Where a hit's damage comes from, for the run's statistics. A bullet's own hit counts as the
// gun's or a turret's; the element effects it sets off count as their own source.

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

enum class DamageSource : std::size_t { Bullet, Thunder, Halo, BlackHole, Burning, FrostShard, Turret };

inline constexpr std::size_t kDamageSourceCount = 7;

// The names under which the statistics report each source, in the enum's order.
inline constexpr std::array<std::string_view, kDamageSourceCount> kDamageSourceNames{
    "bullets", "thunder", "halo", "blackHole", "burning", "frostShards", "turrets"};

constexpr std::string_view NameOf(DamageSource source) { return kDamageSourceNames[static_cast<std::size_t>(source)]; }

}  // namespace game

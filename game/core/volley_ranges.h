#pragma once
// The ranges the data keeps to for a gun's or a turret's volley: `fireNum` shots, each a fan of
// `multiBulletNum` pooled bullets. The shipped weapons fire at most 3 shots of 4; the limits leave
// room for any build while one volley stays within 32 × 64 bullets.

#include "engine/scene/field_visitor.h"

namespace game {

inline constexpr engine::NumberRange kVolleyShots{0, 32};
inline constexpr engine::NumberRange kVolleyFan{0, 64};
// What one card, skill or turret level adds to a volley's shots or fan (the shipped ones add 1).
inline constexpr engine::NumberRange kVolleyStep{-8, 8};
// Rounds in a clip (the shipped guns hold 8 to 24) and what one card adds to it (at most 5).
inline constexpr engine::NumberRange kClipRounds{0, 10000};
inline constexpr engine::NumberRange kClipStep{-1000, 1000};
// Extra lightning strikes per hit (each one a pooled strike).
inline constexpr engine::NumberRange kExtraStrikes{0, 64};
inline constexpr engine::NumberRange kExtraStrikesStep{-8, 8};

}  // namespace game

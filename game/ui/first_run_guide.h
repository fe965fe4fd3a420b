#pragma once
// The first-run guide: a small box at the top of the view that explains, once per save and in the
// flow of play, what a new player meets first — the crystal at the start of a run, the cards at
// the first level-up, the first turret built, the first empty clip, and the boss's arrival. Each
// hint stays `showSeconds` of real time and fades; none pauses the game. A moment met while a
// hint is up waits its turn, but for the cards, whose hint shows at once while they are dealt. The seen hints are kept in the store (settings.guideSeen, a bit
// each) the moment they show; the settings row switches the whole guide off. Practice arenas
// show nothing. The box's fade is the object's panel alpha.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/scene/scene_path.h"
#include "engine/sequence/sequence_waits.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/text_label.h"

namespace game {

class 炮塔槽;
class Gun;

class FirstRunGuide : public engine::Behaviour {
  ENGINE_COMPONENT(FirstRunGuide)
 public:
  // The moments, in the order of their bits in settings.guideSeen.
  enum class Moment : int { Crystal, Cards, Turret, Reload, Boss };
  static constexpr int kMomentCount = 5;
  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};

  // The label the hints are written on.
  engine::Ref<engine::TextLabel> label;
  // What each hint says; lines are broken with "\n" to fit the box.
  std::string crystalText;
  // The crystal's and the reload's hints on a touch screen, when given.
  std::string crystalTouchText;
  std::string cardsText;
  std::string turretText;
  std::string reloadText;
  std::string reloadTouchText;
  std::string bossText;
  // Real seconds into the run before the crystal's hint.
  float crystalDelaySeconds = 1;
  // Real seconds a hint stays, and those of its fade in and out.
  float showSeconds = 6;
  float fadeSeconds = 0.3f;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Whether this save has seen the moment's hint.
  bool Seen(Moment moment) const;
  bool showing() const { return showing_; }

 private:
  // The moments that have come about this frame.
  bool HasCome(Moment moment, const 炮塔槽& base) const;
  const std::string& TextOf(Moment moment) const;
  const std::string& ForTheScreen(const std::string& text, const std::string& touchText) const;
  void Show(Moment moment);
  engine::Settings& settings() const { return engine().settings(); }
  engine::Sequence ShowFor();

  bool showing_ = false;
  // Met while another hint was up, shown after it.
  std::array<bool, kMomentCount> waiting_{};
};

}  // namespace game

#pragma once
// The run's Heat in words beside the pause panel: each rung in force, its name over its words
// ("Swarming" / "Enemies arrive 5% more often"), or the plain rules at Heat 0, and whether the run is endless.
// It sits on its own interface object and shows as far as the pause panel does, and not while
// one of the panel's own dialogs (settings, the questions) is open over it.

#include <string>

#include "engine/engine.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/text_label.h"

namespace game {

class ButtonScale;
class HeatLadder;

class HeatNote : public engine::Behaviour {
  ENGINE_COMPONENT(HeatNote)
 public:
  engine::Ref<engine::TextLabel> listText;
  // The pause panel whose showing the note follows, and the dialogs that hide it.
  engine::Ref<ButtonScale> pausePanel;
  std::vector<engine::ObjectRef> dialogs;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  // The words for a ladder's rungs in force, one per line.
  static std::string ListOf(const HeatLadder& ladder);

 private:
  bool DialogOpen() const;

  bool written_ = false;
};

}  // namespace game

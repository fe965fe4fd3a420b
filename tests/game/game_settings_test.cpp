/*
 * Checks that settings outlive the engine that stored them, and that display settings change what
 * is shown without changing the run. Shake and damage numbers are compared from equal starting
 * states under different values: the same next random number means that the rules drew the same
 * amount. The remaining tests drive PaletteColour and SettingRow through the engine's settings
 * store, which rows, sliders and coloured parts share. A changed setting reaches the colours on
 * the next engine step, and a dragged bar reaches the setting on the row's next Update.
 */
#include "game/settings/game_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/camera/camera.h"
#include "engine/data/scene_dumper.h"
#include "engine/engine.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/slider.h"
#include "game/core/attack_sense.h"
#include "game/ui/palette_colour.h"
#include "engine/ui/fill_image.h"
#include "engine/ui/text_label.h"
#include "game/ui/setting_row.h"
#include "tests/game/enemy_scene.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// Picks an end of the range that differs from the default, so a setting that was not saved reads
// back as its default and fails. A default of 100 in 0 to 100 gives 0, any other default gives
// 100. It needs min and max to differ.
int OtherThanDefault(const engine::Setting& s) { return s.defaultValue == s.max ? s.min : s.max; }

TEST(GameSettings, EverySettingSurvivesARestart) {
  std::string pattern = (fs::temp_directory_path() / "shardkeep-settings-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so it needs a writable buffer, and the folder's
  // path can be taken from it only after the call.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  {
    // The inner block destroys this engine before the second one opens the same folder, as a
    // restart would.
    engine::EngineOptions options;
    options.saveFolder = folder;
    engine::Engine engine(std::move(options));
    for (const engine::Setting& s : GameSettings::kAll) engine.settings().Set(s, OtherThanDefault(s));
  }
  {
    // The second engine shares nothing with the first but the folder, so the values it reports
    // must have come from disk.
    engine::EngineOptions options;
    options.saveFolder = folder;
    engine::Engine engine(std::move(options));
    for (const engine::Setting& s : GameSettings::kAll)
      EXPECT_EQ(engine.settings().Get(s), OtherThanDefault(s)) << s.key;
  }
  fs::remove_all(folder);
}

// What a camera shake leaves: the largest offset the camera showed, the shaker's own dump, and
// the next number of the rules' random stream.
struct ShakeOutcome {
  float largestOffset = 0;
  std::string shaker;
  std::uint32_t nextRandom = 0;
};

// Builds a fresh engine for each mode, so that the shakes start from the same random state and
// their results can be compared number by number.
ShakeOutcome ShakeWith(int mode) {
  engine::Engine engine;
  engine.settings().Set(settings::kScreenShake, mode);
  engine::World& world = engine.world();
  engine::SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  engine::SceneObject& shaker = world.CreateObject("打击感");
  AttackSense& sense = shaker.AddComponent<AttackSense>();
  // Gives the camera and the shaker a first step before the shake begins.
  engine.Step();
  sense.CameraShake(0.3f, 0.9f);
  ShakeOutcome outcome;
  for (int frame = 0; frame < 10; ++frame) {
    engine.Step();
    const engine::Vec3 p = camera.position();
    // The camera rests at the origin, so its position is itself the offset. The value kept is the
    // largest on a single axis, not the length of the vector.
    outcome.largestOffset = std::max({outcome.largestOffset, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  }
  outcome.shaker = engine::SceneDumper::DumpObject(shaker, {}).dump();
  // Taken last, because drawing a number moves the stream on.
  outcome.nextRandom = engine.random().NextU32();
  return outcome;
}

TEST(GameSettings, ScreenShakeChangesOnlyHowFarTheCameraMoves) {
  const ShakeOutcome full = ShakeWith(settings::kShakeFull);
  const ShakeOutcome reduced = ShakeWith(settings::kShakeReduced);
  const ShakeOutcome off = ShakeWith(settings::kShakeOff);
  // Without this lower bound a shake that did nothing would pass the comparisons below, as a third
  // of 0 is 0.
  EXPECT_GT(full.largestOffset, 0.1f);
  EXPECT_LE(full.largestOffset, 0.9f);
  EXPECT_NEAR(reduced.largestOffset, full.largestOffset / 3, 1e-5f) << "the same jitter, a third as far";
  EXPECT_EQ(off.largestOffset, 0);
  for (const ShakeOutcome* other : {&reduced, &off}) {
    EXPECT_EQ(other->shaker, full.shaker) << "the shake's own state runs the same";
    EXPECT_EQ(other->nextRandom, full.nextRandom) << "the rules' random stream is where it was";
  }
}

TEST(GameSettings, APaletteColourFollowsTheColourBlindSettingBothWays) {
  engine::Engine engine;
  engine::SceneObject& bar = engine.world().CreateObject("Bar");
  auto& fill = bar.AddComponent<engine::FillImage>();
  auto& label = bar.AddComponent<engine::TextLabel>();
  // Both parts are red before PaletteColour is added, so red is the colour it has to come back to.
  fill.color = label.color = {1, 0, 0, 1};
  bar.AddComponent<PaletteColour>().colourBlind = {0, 0, 1, 1};
  engine.Step();
  EXPECT_EQ(fill.color, (engine::Color{1, 0, 0, 1}));
  engine.settings().Set(engine::settings::kColourBlindPalette, 1);
  engine.Step();
  EXPECT_EQ(fill.color, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(label.color, (engine::Color{0, 0, 1, 1}));
  // By now both parts have been overwritten with blue, so the way back works only if the first
  // colour was remembered.
  engine.settings().Set(engine::settings::kColourBlindPalette, 0);
  engine.Step();
  EXPECT_EQ(fill.color, (engine::Color{1, 0, 0, 1})) << "back to the data's own colour";
}

class HiddenNumbers : public EnemyScene {};

// Two like enemies take the same hit from the same random state, one with numbers hidden.
TEST_F(HiddenNumbers, DamageNumbersOffShowsNoneAndKeepsTheRunsRandomNumbers) {
  // Two enemies are used because the first hit uses up health; the second must start as untouched
  // as the first did.
  Enemy& hidden = Spawn({5, 0, 0});
  Enemy& shown = Spawn({-5, 0, 0});
  // A copy of the whole generator, taken after both spawns so that their draws do not count.
  const engine::Random start = engine.random();
  engine.settings().Set(settings::kDamageNumbers, 0);
  hidden.Hurt({1, 0, 0}, 0, 10, {1, 1, 1, 1});
  EXPECT_EQ(ActiveCount("Number"), 0);
  // Drawn before the state is put back: it stands for how far the hidden hit moved the stream.
  const std::uint32_t afterHidden = engine.random().NextU32();

  engine.random() = start;
  engine.settings().Set(settings::kDamageNumbers, 1);
  shown.Hurt({1, 0, 0}, 0, 10, {1, 1, 1, 1});
  EXPECT_EQ(ActiveCount("Number"), 1);
  EXPECT_EQ(engine.random().NextU32(), afterHidden);
}

class SettingRows : public RunScene {
 protected:
  // Makes a row for one setting. The setting's position in kAll is cast to the row's enum, so the
  // two must keep the same order, and the setting must be one of kAll or the index falls past its
  // end.
  SettingRow& Row(const engine::Setting& setting, int step, bool wraps) {
    engine::SceneObject& row = world.CreateObject(std::string(setting.key));
    auto& r = row.AddComponent<SettingRow>();
    const auto at = std::find_if(GameSettings::kAll.begin(), GameSettings::kAll.end(),
                                 [&](const engine::Setting& s) { return s.key == setting.key; });
    r.setting = static_cast<SettingRow::Which>(at - GameSettings::kAll.begin());
    r.step = step;
    r.wraps = wraps;
    r.valueLabel = &row.AddComponent<engine::TextLabel>();
    return r;
  }
  // Counts the plays since the scene began, so the tests compare running totals, not the plays of
  // a single step.
  int Plays() {
    return static_cast<int>(std::count_if(audio().records().begin(), audio().records().end(), [](const auto& r) {
      return r.call == engine::RecordingAudioDevice::Call::Play;
    }));
  }
};

TEST_F(SettingRows, AmountsStopAtTheirEndsChoicesGoRoundAndTheSampleSoundsOnlyOnAChange) {
  SettingRow& effects = Row(engine::settings::kEffectsVolume, 5, false);
  effects.unit = "%";
  auto& cue = effects.object().AddComponent<engine::AudioCue>();
  cue.sound = "sample";
  effects.sample = &cue;
  // The volume starts at 100, its top, so this step has nowhere to go and must leave both the
  // value and the speaker alone.
  effects.Step(+1);
  EXPECT_EQ(engine.settings().Get(engine::settings::kEffectsVolume), 100);
  EXPECT_EQ(Plays(), 0) << "already at the top: nothing changed, nothing to hear";
  effects.Step(-1);
  EXPECT_EQ(engine.settings().Get(engine::settings::kEffectsVolume), 95);
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(effects.valueLabel->text, "95%");

  SettingRow& shake = Row(settings::kScreenShake, 1, true);
  // Names are looked up by value. Shake starts at Full, the last, so one step up goes round to Off
  // and one step down goes back to Full.
  shake.valueNames = {"Off", "Reduced", "Full"};
  shake.Step(+1);
  EXPECT_EQ(engine.settings().Get(settings::kScreenShake), settings::kShakeOff);
  EXPECT_EQ(shake.valueLabel->text, "Off");
  shake.Step(-1);
  EXPECT_EQ(shake.valueLabel->text, "Full");
}

TEST_F(SettingRows, AListedRowStepsBetweenItsValuesAndStopsAtItsEnds) {
  SettingRow& scale = Row(engine::settings::kInterfaceScale, 1, false);
  // With a list present the row moves along it and the step of 1 no longer counts: 100 goes to
  // 115, not to 101.
  scale.values = {75, 90, 100, 115, 125, 150};
  scale.unit = "%";
  struct Case {
    int from, direction, to;
  };
  // 110 is not in the list, so it moves to the next listed value in the direction of the step: 115
  // going up, 100 going down.
  const Case cases[] = {{100, +1, 115}, {150, +1, 150}, {75, -1, 75}, {110, +1, 115}, {110, -1, 100}, {125, -1, 115}};
  for (const Case& c : cases) {
    engine.settings().Set(engine::settings::kInterfaceScale, c.from);
    scale.Step(c.direction);
    EXPECT_EQ(engine.settings().Get(engine::settings::kInterfaceScale), c.to) << c.from << " stepped " << c.direction;
  }
  // Left by the last case, which stepped from 125 down to 115.
  EXPECT_EQ(scale.valueLabel->text, "115%");
}

// The music row's bar spans x −1..1 in the world; a drag lands on the row's 5 % steps.
TEST_F(SettingRows, ADraggedSliderSetsTheValueOnTheRowsSteps) {
  SettingRow& music = Row(engine::settings::kMusicVolume, 5, false);
  auto& rect = music.object().AddComponent<engine::RectSize>();
  rect.size = {2, 0.1f};
  auto& bar = music.object().AddComponent<engine::Slider>();
  bar.draggable = true;
  music.slider = &bar;
  music.Update();
  // 0.23 lies 1.23 along a bar 2 wide, which is 61.5 %; the nearest step of 5 is 60.
  bar.DragTo({0.23f, 0});  // 61.5 %
  // DragTo moves only the bar. This Update carries the value to the setting and puts the bar on
  // the rounded value.
  music.Update();
  EXPECT_EQ(engine.settings().Get(engine::settings::kMusicVolume), 60);
  EXPECT_EQ(bar.value, 60) << "the bar shows the value it was put on";
  // Far past the bar's right end at 1, so the value must stop at the top of its range.
  bar.DragTo({5, 0});
  music.Update();
  EXPECT_EQ(engine.settings().Get(engine::settings::kMusicVolume), 100);
}

}  // namespace
}  // namespace game

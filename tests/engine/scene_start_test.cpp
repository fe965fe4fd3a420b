// A scene started with a seed and a recording: both random streams start afresh from the seed
// whatever ran before, the input is released and recorded from the load with what it held then,
// (a fast mouse's moves of one frame as the last), and the start survives its text form (refused, with the reason, when it is not a start).

#include <gtest/gtest.h>

#include "data_test_fixture.h"
#include "engine/data/scene_start.h"

namespace engine::test {
namespace {

class SceneStartTest : public DataTest {
 protected:
  SceneStartTest() {
    AddScene("menu", R"({"index": 0, "objects": [{"name": "Title"}]})");
    AddScene("arena", R"({"index": 1, "objects": [{"name": "Floor"}]})");
  }
  static SceneStart Recorded(std::uint64_t seed) {
    SceneStart start = SceneStart::Named("arena");
    start.arguments["mode"] = "daily";
    start.seed = seed;
    start.record = true;
    return start;
  }
};

TEST_F(SceneStartTest, ASeedStartsBothRandomStreamsAfreshWhateverRanBefore) {
  Load("menu");
  ASSERT_TRUE(scenes.LoadNow(Recorded(42)).empty());
  const std::uint32_t rules = engine.random().NextU32(), cosmetic = engine.cosmeticRandom().NextU32();
  Load("menu");
  for (int i = 0; i < 17; ++i) engine.random().NextU32();
  ASSERT_TRUE(scenes.LoadNow(Recorded(42)).empty());
  EXPECT_EQ(engine.random().NextU32(), rules);
  EXPECT_EQ(engine.cosmeticRandom().NextU32(), cosmetic);
  EXPECT_EQ(scenes.start().Argument("mode"), "daily");
  EXPECT_EQ(scenes.start().Argument("date"), "");
  ASSERT_TRUE(scenes.LoadNow(Recorded(43)).empty());
  EXPECT_NE(engine.random().NextU32(), rules);
}

TEST_F(SceneStartTest, ARecordingBeginsAtTheLoadWithWhatTheInputHeldThen) {
  Load("menu");
  InputState& input = engine.input();
  engine.SetViewport({1000, 600}, 2);
  input.PushKey(Key::D, true);
  input.PushMouseScreen({300, 200});
  input.PushJoystick("Stick", {0.5f, 0});
  for (int i = 0; i < 30; ++i) engine.Step();
  ASSERT_TRUE(input.GetKey(Key::D));
  ASSERT_TRUE(scenes.LoadNow(Recorded(1)).empty());
  EXPECT_FALSE(input.GetKey(Key::D)) << "a recorded run starts with nothing held";
  EXPECT_EQ(input.MouseScreen(), (Vec2{300, 200}));
  engine.Step();
  input.PushKey(Key::W, true);
  // A fast mouse: only the frame's last position takes effect, and only it is kept.
  for (float x = 1; x <= 16; ++x) input.PushMouseScreen({x, 2 * x});
  engine.Step();
  std::optional<Json> recording = scenes.Recording();
  ASSERT_TRUE(recording);
  EXPECT_EQ((*recording)["dataVersion"], catalog.Version());
  EXPECT_EQ((*recording)["start"], scenes.start().ToJson());
  const Json expected = Json::parse(R"([
    {"at": 0.016666666666666666, "viewport": [1000.0, 600.0], "pixelsPerPoint": 2.0},
    {"at": 0.016666666666666666, "screen": [300.0, 200.0]},
    {"at": 0.016666666666666666, "joystick": "Stick", "h": 0.5, "v": 0.0},
    {"at": 0.03333333333333333, "key": "W", "down": true},
    {"at": 0.03333333333333333, "screen": [16.0, 32.0]}])");
  EXPECT_EQ((*recording)["events"], expected);

  Load("menu");
  EXPECT_FALSE(scenes.Recording()) << "a plain load records nothing";
}

TEST(SceneStartText, RoundTripsAndRefusesWhatIsNotAStart) {
  SceneStart start = SceneStart::Named("game");
  start.arguments["mode"] = "daily";
  start.seed = 18446744073709551615ull;
  start.record = true;
  start.touchControls = true;
  std::string problem;
  std::optional<SceneStart> back = SceneStart::FromJson(start.ToJson(), problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(back->ToJson(), start.ToJson());
  EXPECT_EQ(back->seed, start.seed) << "all 64 bits";

  const char* refused[] = {
      R"("game")",
      R"({"arguments": {}})",
      R"({"scene": ""})",
      R"({"scene": "game", "arguments": {"mode": 3}})",
      R"({"scene": "game", "seed": 12})",
      R"({"scene": "game", "seed": "-1"})",
      R"({"scene": "game", "seed": "18446744073709551616"})",
      R"({"scene": "game", "record": "yes"})",
      R"({"scene": "game", "speed": 2})",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SceneStart::FromJson(Json::parse(text), problem));
    EXPECT_FALSE(problem.empty());
  }
}

}  // namespace
}  // namespace engine::test

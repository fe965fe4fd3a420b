/*
 * Checks how bounded integer settings are read, stored and repaired on top of a key-value store.
 * The tests plant raw values in the store or go through the settings object, then look at what
 * comes back, what the store holds and what was logged. The fixture swaps in a log sink that
 * collects lines so they can be counted, and puts the previous sink back afterwards.
 */
#include "engine/settings/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Key, default, lowest and highest value, with both ends allowed: 75 and 150 read back unchanged,
// 74 and 151 do not.
constexpr Setting kScale{"settings.scale", 100, 75, 150};
constexpr Setting kVolume{"settings.volume", 70, 0, 100, "volume"};

class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    previousSink_ = Log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  // The sink captures this fixture, so it must be replaced before log_ is destroyed.
  void TearDown() override { Log::SetSink(std::move(previousSink_)); }

  KeyValueStore store_{std::filesystem::path()};
  Settings settings_{store_};
  std::vector<std::string> log_;
  Log::Sink previousSink_;
};

TEST_F(SettingsTest, AValueOutsideItsRangeFallsBackToTheDefaultWithOneLineAndIsRemoved) {
  for (int bad : {74, 151, -1, INT_MIN, INT_MAX}) {
    log_.clear();
    store_.SetInt(kScale.key, bad);
    EXPECT_EQ(settings_.Get(kScale), 100) << bad;
    EXPECT_EQ(settings_.Get(kScale), 100) << bad;
    ASSERT_EQ(log_.size(), 1u) << bad;
    EXPECT_NE(log_[0].find("\"settings.scale\" holds " + std::to_string(bad)), std::string::npos) << log_[0];
    EXPECT_FALSE(store_.HasKey(kScale.key));
  }
  for (int good : {75, 150}) {
    store_.SetInt(kScale.key, good);
    EXPECT_EQ(settings_.Get(kScale), good);
  }
  // log_ was last cleared for INT_MAX, so this one line belongs to that value and the two good
  // values added none.
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SettingsTest, AnUnsetValueReadsAsItsDefaultWithoutWriting) {
  EXPECT_EQ(settings_.Get(kScale), 100);
  EXPECT_TRUE(store_.Entries().empty());
  EXPECT_TRUE(log_.empty());
}

TEST_F(SettingsTest, SetClampsWritesAndCountsOnlyRealChanges) {
  settings_.Set(kScale, 500);
  EXPECT_EQ(store_.GetInt(kScale.key), 150);
  // 500 was stored as 150, so setting 150 again must leave the counter where it is.
  const auto changes = settings_.changes();
  settings_.Set(kScale, 150);
  EXPECT_EQ(settings_.changes(), changes);
  settings_.Set(kScale, 80);
  EXPECT_EQ(settings_.changes(), changes + 1);
  EXPECT_EQ(settings_.Get(kScale), 80);
}

TEST_F(SettingsTest, AValueKeptUnderTheFormerKeyIsCarriedOverOnce) {
  store_.SetInt("volume", 40);
  EXPECT_EQ(settings_.Get(kVolume), 40);
  EXPECT_FALSE(store_.HasKey("volume"));
  EXPECT_EQ(store_.GetInt(kVolume.key), 40);

  // Both present: the new key wins and the former one goes.
  store_.SetInt("volume", 10);
  EXPECT_EQ(settings_.Get(kVolume), 40);
  EXPECT_FALSE(store_.HasKey("volume"));
}

}  // namespace
}  // namespace engine

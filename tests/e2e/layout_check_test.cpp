// Every screen of the game drawn at every interface scale and at four shapes of window (16:9,
// 4:3, 21:9 and a phone held upright): no text may be cut or taller than its box and no box may
// reach off the picture. Each screen is reached by scripted clicks and keys from an empty save;
// a fault names the screen, the scale, the picture size and the object's path. A screen that a
// short run seldom shows (a golden chest, the win) is drawn with a copy of the shipped data
// changed in one value that brings it about; its layout is the shipped one.
//
// A fault known and left for a larger change is listed in kKnownFaults with its reason; one listed
// that no longer shows fails the test too, so the list never outlives its faults.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dump_reading.h"
#include "test_folder.h"
#include "text_sizes.h"

namespace {

namespace fs = std::filesystem;
using e2e::Json;

// Changes one value of a data file in the copy at `data` that brings a screen about.
using DataChange = void (*)(const fs::path& data);

struct Screen {
  const char* name;
  const char* scene;
  std::string events;  // the scripted input's events, as JSON
  int frame;           // drawn at this frame (60 a second)
  DataChange change = nullptr;  // none: the shipped data
};

// Reads a data file (comments allowed), lets `edit` change it and writes it back.
template <class Edit>
void EditJson(const fs::path& file, Edit edit) {
  std::ifstream in(file);
  Json json = Json::parse(in, nullptr, true, true);
  in.close();
  edit(json);
  std::ofstream(file) << json.dump(1);
}

// Every elite's chest holds five cards.
void GoldenChests(const fs::path& data) {
  EditJson(data / "templates" / "effects" / "EliteChest.json", [](Json& chest) {
    for (Json& component : chest["components"])
      if (component["type"] == "EliteChest") component["weights"] = Json::array({0, 0, 1});
  });
}

// The bossfight's boss falls to the first volleys.
void WeakBoss(const fs::path& data) {
  EditJson(data / "scenes" / "bossfight.json", [](Json& scene) {
    for (Json& object : scene["objects"])
      if (object.value("name", "") == "Boss")
        for (Json& component : object["components"])
          if (component["type"] == "Boss") component["fullHealth"] = 60;
  });
}

// The late game's crystal starts at level 2, whose levels take little experience: a long run's
// cards in a minute, beside its levelled turrets.
void QuickLevels(const fs::path& data) {
  EditJson(data / "scenes" / "lategame.json", [](Json& scene) {
    for (Json& object : scene["objects"])
      if (object.contains("components"))
        for (Json& component : object["components"])
          if (component["type"] == "炮塔槽") component["level"] = 2;
  });
}

// Presses of the key 1 (the first card of a draw) from `from` to `to` seconds, `every` apart, as
// events of a script; each press picks a card if a panel is open.
std::string Picks(int from, int to, int every) {
  std::string events;
  for (int at = from; at <= to; at += every)
    events += (events.empty() ? "" : ", ") + std::string(R"({"at": )") + std::to_string(at) + R"(, "key": "1", "down": true}, {"at": )" +
              std::to_string(at) + R"(.1, "key": "1", "down": false})";
  return events;
}

// Escape, Give up and its confirmation from `at` seconds on, then the statistics page.
std::string GiveUpAndStatistics(int at) {
  const std::string t = std::to_string(at);
  return R"({"at": )" + t + R"(.0, "key": "Escape", "down": true}, {"at": )" + t + R"(.1, "key": "Escape", "down": false},
            {"at": )" + t + R"(.8, "click": "Canvas/暂停面板/放弃"}, {"at": )" + std::to_string(at + 1) +
         R"(.3, "click": "Canvas/暂停面板/放弃确认/Confirm"}, {"at": )" + std::to_string(at + 5) +
         R"(.0, "click": "Canvas/结束面板/统计按钮"})";
}

const Screen kScreens[] = {
    {"menu", "menu", "[]", 150},
    {"history", "menu", R"([{"at": 1.0, "click": "Canvas/历史"}])", 120},
    {"daily", "menu", R"([{"at": 1.0, "click": "Canvas/每日"}])", 120},
    {"forge", "menu", R"([{"at": 1.0, "click": "Canvas/锻炉"}])", 120},
    {"selection", "menu", R"([{"at": 0.5, "click": "Canvas/开始"}])", 150},
    {"settings", "menu", R"([{"at": 1.0, "click": "Canvas/设置"}])", 120},
    {"controls", "menu", R"([{"at": 1.0, "click": "Canvas/设置"}, {"at": 1.3, "click": "Canvas/SettingsPanel/Controls"}])", 130},
    {"gamepad", "menu",
     R"([{"at": 1.0, "click": "Canvas/设置"}, {"at": 1.3, "click": "Canvas/SettingsPanel/Controls"},
         {"at": 1.6, "click": "Canvas/SettingsPanel/ControlsPanel/Gamepad"}])",
     150},
    {"pause", "sandbox", R"([{"at": 1.0, "key": "Escape", "down": true}, {"at": 1.1, "key": "Escape", "down": false}])", 120},
    {"pause settings", "sandbox",
     R"([{"at": 1.0, "key": "Escape", "down": true}, {"at": 1.1, "key": "Escape", "down": false},
         {"at": 1.8, "click": "Canvas/暂停面板/设置"}])",
     160},
    {"game over", "sandbox",
     R"([{"at": 1.0, "key": "Escape", "down": true}, {"at": 1.1, "key": "Escape", "down": false},
         {"at": 1.8, "click": "Canvas/暂停面板/放弃"}, {"at": 2.3, "click": "Canvas/暂停面板/放弃确认/Confirm"}])",
     240},
    {"statistics", "sandbox",
     R"([{"at": 1.0, "key": "Escape", "down": true}, {"at": 1.1, "key": "Escape", "down": false},
         {"at": 1.8, "click": "Canvas/暂停面板/放弃"}, {"at": 2.3, "click": "Canvas/暂停面板/放弃确认/Confirm"},
         {"at": 6.0, "click": "Canvas/结束面板/统计按钮"}])",
     480},
    // The late game levels up about 20 s in: a skill first (every fourth level), then cards.
    {"skill cards", "lategame", "[]", 1800},
    {"cards", "lategame", "[" + Picks(22, 22, 1) + "]", 2400},
    {"golden chest", "lategame", "[" + Picks(22, 38, 2) + "]", 3000, GoldenChests},
    {"win", "bossfight", R"([{"at": 0.0, "mouse": [0, 5]}, {"at": 0.1, "button": "left", "down": true}])", 600, WeakBoss},
    {"long statistics", "lategame", "[" + Picks(3, 70, 1) + ", " + GiveUpAndStatistics(72) + "]", 80 * 60, QuickLevels},
};

// The screen's name in the test's name and messages (not its bytes).
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

struct Picture {
  const char* aspect;
  const char* size;
};
#ifdef SHARDKEEP_LAYOUT_ONE_SHAPE
const int kScales[] = {100};
const Picture kPictures[] = {{"16:9", "1280x720"}};
#else
const int kScales[] = {75, 100, 125, 150};
const Picture kPictures[] = {{"16:9", "1280x720"}, {"4:3", "1024x768"}, {"21:9", "1680x720"}, {"portrait", "720x1280"}};
#endif

// "screen @ scale% aspect: path: what" for faults known and left, each with its reason.
struct KnownFault {
  const char* fault;
  const char* reason;
};
// None today: every fault the check found was fixed in the data.
const std::vector<KnownFault> kKnownFaults = {};

// The faults of one screen at one scale and picture, each prefixed "screen @ scale% aspect: ".
std::vector<std::string> Check(const Screen& screen, const fs::path& data, int scale, const Picture& picture) {
  const std::string label = std::string(screen.name) + " @ " + std::to_string(scale) + "% " + picture.aspect;
  fs::path folder = e2e::TestFolder() / (std::string(screen.name) + "-" + std::to_string(scale) + "-" + picture.size);
  fs::remove_all(folder);
  fs::create_directories(folder / "save");
  std::ofstream(folder / "save" / "prefs.json") << R"({"settings.interfaceScale": )" << scale << "}";
  std::ofstream(folder / "input.json") << R"({"events": )" << screen.events << "}";
  const fs::path report = folder / "layout.json";
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene " + screen.scene + " --frames " +
                              std::to_string(screen.frame) + " --save-dir '" + (folder / "save").string() + "' --input '" +
                              (folder / "input.json").string() + "' --screenshot '" + (folder / "shot.png").string() +
                              "' --at " + std::to_string(screen.frame) + " --size " + picture.size + " --data '" + data.string() + "' --layout '" +
                              report.string() + "' 2>'" + (folder / "stderr.txt").string() + "'";
  if (std::system(command.c_str()) != 0) {
    std::ifstream err(folder / "stderr.txt");
    return {label + ": the run failed: " + std::string(std::istreambuf_iterator<char>(err), {})};
  }
  std::ifstream in(report);
  std::vector<std::string> faults;
  for (const Json& fault : Json::parse(in)) faults.push_back(label + ": " + fault.get<std::string>());
  return faults;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// The shipped data, or a copy changed to bring the screen about.
fs::path DataFor(const Screen& screen) {
  if (!screen.change) return SHARDKEEP_DATA;
  fs::path data = e2e::TestFolder() / "data";
  fs::remove_all(data);
  fs::copy(SHARDKEEP_DATA, data, fs::copy_options::recursive);
  screen.change(data);
  return data;
}

// A phone held sideways (844 by 390 points) at the web page's pixel budget, with touch: every
// text that shows must be at least kReadablePoints high there.
constexpr int kPhonePixels[] = {1800, 832};
constexpr float kPhonePixelsPerPoint = 2.1327f;
constexpr float kReadablePoints = 12;

// "screen: path" for texts known to show smaller on the phone, each with its reason; a path names
// the object or the panel whose texts are meant.
const std::vector<KnownFault> kKnownSmallTexts = {
    {"selection: 选择/热度/Words", "the longest Heat rule (39 letters) fills the box between the two panels at this size"},
    {"selection: 选择/热度/Record", "a save's full record line (gold share, best Heat, endless time) fills the same box at this size"},
    {"skill cards: Canvas/TurretLevelLabel", "the turrets' level tags are sized with the turrets, in the field's scale"},
    {"cards: Canvas/TurretLevelLabel", "as on the skill cards"},
    {"golden chest: Canvas/TurretLevelLabel", "as on the skill cards"},
    {"long statistics: Canvas/TurretLevelLabel", "as on the skill cards"},
    {"golden chest: Canvas/升级提示/", "the turret level-up lines keep to a small type, clear of the shoot stick"},
    {"golden chest: Canvas/卡牌选择/", "five cards in a row shrink to fit a phone's narrow canvas"},
};

// "screen: path 'text' N pt" for each text of the screen under kReadablePoints on the phone.
std::vector<std::string> SmallTextsOnAPhone(const Screen& screen, const fs::path& data) {
  fs::path folder = e2e::TestFolder() / (std::string(screen.name) + "-phone");
  fs::remove_all(folder);
  fs::create_directories(folder / "save");
  Json events = Json::parse(screen.events);
  events.insert(events.begin(), Json{{"at", 0}, {"viewport", {kPhonePixels[0], kPhonePixels[1]}}, {"pixelsPerPoint", kPhonePixelsPerPoint}});
  std::ofstream(folder / "input.json") << Json{{"events", events}}.dump();
  const fs::path dump = folder / "dump.json";
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --touch --scene " + screen.scene + " --frames " +
                              std::to_string(screen.frame) + " --save-dir '" + (folder / "save").string() + "' --input '" +
                              (folder / "input.json").string() + "' --data '" + data.string() + "' --dump '" +
                              dump.string() + "' 2>'" + (folder / "stderr.txt").string() + "'";
  if (std::system(command.c_str()) != 0) {
    std::ifstream err(folder / "stderr.txt");
    return {std::string(screen.name) + ": the run failed: " + std::string(std::istreambuf_iterator<char>(err), {})};
  }
  std::ifstream in(dump);
  std::vector<std::string> small;
  for (const e2e::TextSize& text : e2e::TextsUnder(Json::parse(in), kPhonePixels[1], kPhonePixelsPerPoint, kReadablePoints)) {
    char points[16];
    std::snprintf(points, sizeof points, "%.1f", text.points);
    std::string oneLine = text.text;
    for (std::size_t at = oneLine.find('\n'); at != std::string::npos; at = oneLine.find('\n', at)) oneLine.replace(at, 1, " / ");
    small.push_back(std::string(screen.name) + ": " + text.path + " '" + oneLine + "' " + points + " pt");
  }
  return small;
}

class LayoutCheck : public testing::TestWithParam<Screen> {};

TEST_P(LayoutCheck, ReadableOnAPhone) {
  const Screen& screen = GetParam();
  const std::string prefix = std::string(screen.name) + ": ";
  std::set<std::string> known, seen;
  for (const KnownFault& k : kKnownSmallTexts)
    if (StartsWith(k.fault, prefix)) known.insert(k.fault);
  for (const std::string& small : SmallTextsOnAPhone(screen, DataFor(screen))) {
    bool listed = false;
    for (const std::string& where : known)
      if (StartsWith(small, where)) listed = true, seen.insert(where);
    if (!listed) ADD_FAILURE() << small;
  }
  for (const std::string& where : known)
    if (!seen.count(where)) ADD_FAILURE() << "listed as small but no longer seen: " << where;
}

TEST_P(LayoutCheck, FitsAtEveryScaleAndShape) {
  const Screen& screen = GetParam();
  const std::string prefix = std::string(screen.name) + " @ ";
  std::set<std::string> known;
  for (const KnownFault& k : kKnownFaults)
    if (StartsWith(k.fault, prefix)) known.insert(k.fault);
  const fs::path data = DataFor(screen);
  std::set<std::string> seen;
  for (int scale : kScales)
    for (const Picture& picture : kPictures)
      for (const std::string& fault : Check(screen, data, scale, picture)) {
        seen.insert(fault);
        if (!known.count(fault)) ADD_FAILURE() << fault;
      }
  // A known fault may be at a shape the sanitizer build does not draw.
  const bool everyShape = std::size(kScales) * std::size(kPictures) == 16;
  for (const std::string& fault : known)
    if (everyShape && !seen.count(fault)) ADD_FAILURE() << "listed as known but no longer seen: " << fault;
}

std::string ScreenName(const testing::TestParamInfo<Screen>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += *c == ' ' ? '_' : *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck, testing::ValuesIn(kScreens), ScreenName);

}  // namespace

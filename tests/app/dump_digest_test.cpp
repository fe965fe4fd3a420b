// The digest of a final dump: what was played changes it, what real time decides does not.

#include <gtest/gtest.h>

#include "app/dump_digest.h"

namespace app {
namespace {

// Gold, the frame number and the names stay fixed, so two dumps differ only in the position, the
// playing flag and the text a test passes in.
engine::Json Dump(double x, bool playing, const std::string& dateText) {
  return engine::Json{{"name", "game"},
                      {"dump", {{"frame", 600}, {"store", {{"Gold", 12}}}}},
                      {"objects", engine::Json::array({{{"name", "Crystal"},
                                                        {"live", {{"path", "Crystal"}, {"worldPosition", {x, 1.5, 0}}, {"playing", playing}}},
                                                        {"components", engine::Json::array({{{"type", "TextLabel"}, {"text", dateText}}})}}})}};
}

TEST(DumpDigest, LeavesOutASoundsPlayAndTheDateButSeesEverythingElse) {
  const std::string kept = DumpDigest::Of(Dump(2.25, true, "Daily run 2027-01-02"));
  EXPECT_EQ(kept.size(), 16u);
  // Two things change at once here, the playing flag and the day in the text, and the digest must
  // still match.
  EXPECT_EQ(DumpDigest::Of(Dump(2.25, false, "Daily run 2027-01-03")), kept);
  // The move is only 0.0000002, so a digest that rounded positions to six decimals would miss it.
  EXPECT_NE(DumpDigest::Of(Dump(2.2500002, true, "Daily run 2027-01-02")), kept) << "a position moved";
  // Dropping the date altogether counts as a change, although another date does not.
  EXPECT_NE(DumpDigest::Of(Dump(2.25, true, "Daily run")), kept) << "a text changed";
  engine::Json moreGold = Dump(2.25, true, "Daily run 2027-01-02");
  moreGold["dump"]["store"]["Gold"] = 13;
  EXPECT_NE(DumpDigest::Of(moreGold), kept);
}

}  // namespace
}  // namespace app

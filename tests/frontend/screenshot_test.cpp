// End to end: a scene with sprites, texts and widgets, rendered through the public screenshot
// entry point into a PNG file, read back.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "frontend/sdl/frontend.h"
#include "tests/frontend/showcase_scene.h"
#include "tests/temp_folder.h"

namespace {

struct DecodedPng {
  int width = 0, height = 0;
  std::vector<unsigned char> rows;  // filtered scanlines, as stored
};

// PNG stores its numbers with the highest byte first: the bytes 0, 0, 2, 128 give 640.
std::uint32_t ReadU32(const unsigned char* p) { return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Walks the file's chunks, takes the size from IHDR, joins the IDAT bodies and inflates them.
// Empty rows tell the caller that inflating failed.
DecodedPng ReadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedPng png;
  std::vector<unsigned char> packed;
  // The first 8 bytes are the PNG signature. Each chunk then has 12 bytes around its body: length,
  // type and checksum, 4 each.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    std::uint32_t length = ReadU32(&bytes[at]);
    std::string type(bytes.begin() + static_cast<long>(at) + 4, bytes.begin() + static_cast<long>(at) + 8);
    const unsigned char* body = &bytes[at + 8];
    if (type == "IHDR") png.width = static_cast<int>(ReadU32(body)), png.height = static_cast<int>(ReadU32(body + 4));
    // The image is one zlib stream that may be split over several IDAT chunks, so the parts are
    // joined before inflating.
    if (type == "IDAT") packed.insert(packed.end(), body, body + length);
    at += 12 + length;
  }
  // Four bytes a pixel and one filter byte a row: 640 by 360 gives 921600 + 360 = 921960 bytes.
  uLongf size = static_cast<uLongf>(png.width) * 4 * static_cast<uLongf>(png.height) + static_cast<uLongf>(png.height);
  png.rows.resize(size);
  if (uncompress(png.rows.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK) png.rows.clear();
  return png;
}

TEST(Screenshot, SceneWithSpritesAndTextIsDrawnAtTheAskedSize) {
  engine::Engine engine;
  frontend_test::BuildShowcase(engine, frontend_test::Showcase::Fight);
  const test_support::TempFolder temp("shardkeep-screenshot-test");
  std::filesystem::path file = temp.path() / "fight.png";
  std::string error;
  // The test stops here on failure, as there would be no picture to read back.
  ASSERT_TRUE(frontend::RenderScreenshot(engine, SHARDKEEP_DATA_DIR, file, {640, 360}, error)) << error;

  DecodedPng png = ReadPng(file);
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 360);
  ASSERT_FALSE(png.rows.empty()) << "the image data does not inflate";
  // Not blank: many distinct filtered byte values (a flat picture has a handful).
  std::set<unsigned char> distinct(png.rows.begin(), png.rows.end());
  EXPECT_GT(distinct.size(), 200u);
  std::filesystem::remove(file);
}

TEST(Screenshot, MissingDataIsReported) {
  engine::Engine engine;
  std::string error;
  EXPECT_FALSE(frontend::RenderScreenshot(engine, "/nonexistent", std::filesystem::path(testing::TempDir()) / "x.png", {64, 64}, error));
  // The error must name the file that could not be loaded, so that a wrong data folder can be
  // recognised from the message.
  EXPECT_NE(error.find("sprites.json"), std::string::npos);
}

}  // namespace

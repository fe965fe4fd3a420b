/*
 * Encodes a small image to PNG and takes the bytes apart again by hand: signature, chunk walk with
 * checksums, inflating, undoing the row filter, comparing pixels. zlib serves as the independent
 * judge of both the checksums and the compressed data. A second test checks that a failed write
 * returns false and names the path.
 */
#include "frontend/sdl/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace frontend {
namespace {

std::uint32_t ReadU32(const std::vector<unsigned char>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(PngWriter, ChunksAreValidAndThePixelsComeBack) {
  RgbaImage image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(1, 0, {10, 200, 30, 128});
  image.Set(2, 1, {1, 2, 3, 4});
  std::vector<unsigned char> png = PngWriter::Encode(image);

  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ASSERT_TRUE(std::equal(signature, signature + 8, png.begin()));
  std::vector<std::string> types;
  std::vector<unsigned char> packed;
  for (std::size_t at = 8; at < png.size();) {
    std::uint32_t length = ReadU32(png, at);
    // The 12 bytes around the data are length, type and checksum, four each.
    ASSERT_LE(at + 12 + length, png.size());
    types.emplace_back(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    // The checksum covers type and data but not the length field.
    EXPECT_EQ(ReadU32(png, at + 8 + length), crc32(0, &png[at + 4], length + 4)) << types.back();
    if (types.back() == "IHDR") {
      EXPECT_EQ(ReadU32(png, at + 8), 3u);
      EXPECT_EQ(ReadU32(png, at + 12), 2u);
      EXPECT_EQ(png[at + 16], 8);  // bits per channel
      EXPECT_EQ(png[at + 17], 6);  // RGBA
    }
    if (types.back() == "IDAT") packed.insert(packed.end(), &png[at + 8], &png[at + 8] + length);
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  // Each row is one filter byte and three pixels of four bytes, 13 in all.
  std::vector<unsigned char> rows(2 * (1 + 3 * 4));
  uLongf size = rows.size();
  ASSERT_EQ(uncompress(rows.data(), &size, packed.data(), packed.size()), Z_OK);
  ASSERT_EQ(size, rows.size());
  for (int y = 0; y < 2; ++y) {
    unsigned char* row = &rows[static_cast<std::size_t>(y) * 13];
    ASSERT_EQ(row[0], 1);  // each byte stored as the difference to the pixel on its left
    // Left to right, because row[i - 4] must already be restored. The first pixel has no left
    // neighbour and stands as stored. Red going from 255 to 10 is stored as 11, and 11 + 255 wraps
    // back to 10.
    for (int i = 5; i <= 12; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - 4]);
    for (int x = 0; x < 3; ++x) {
      Rgba8 p = image.At(x, y);
      EXPECT_EQ((Rgba8{row[1 + 4 * x], row[2 + 4 * x], row[3 + 4 * x], row[4 + 4 * x]}), p) << x << "," << y;
    }
  }
}

TEST(PngWriter, UnwritablePathIsReported) {
  std::string error;
  EXPECT_FALSE(PngWriter::Write(RgbaImage(1, 1), "/nonexistent-folder/x.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

}  // namespace
}  // namespace frontend

/*
 * Builds a PNG in memory and optionally saves it. Encode writes the signature and then three
 * chunks in the order the format demands: the header, the compressed pixels and the end marker.
 * The pixel rows are filtered before compression, and PutChunk frames every chunk with its length
 * and checksum.
 */
#include "frontend/sdl/png_writer.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace frontend {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char kFilterSub = 1;  // each byte minus the one a pixel to the left: gradients compress well

// Most significant byte first, as PNG requires on every platform: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body, hence the
// remembered position of the type. The type array has a fifth element for the string's terminator,
// which is not written.
void PutChunk(std::vector<unsigned char>& out, const char (&type)[5], const std::vector<unsigned char>& body) {
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

std::vector<unsigned char> FilteredRows(const RgbaImage& image) {
  std::size_t stride = static_cast<std::size_t>(image.width()) * 4;
  std::vector<unsigned char> rows;
  // Each row takes one byte more than its pixels, for the filter number in front.
  rows.reserve((stride + 1) * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    rows.push_back(kFilterSub);
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.Row(y).data());
    // Subtracts the original neighbour, not the filtered one, and wraps modulo 256: 10 after 250
    // is stored as 16, and a decoder's addition wraps back to 10. The first pixel has no left
    // neighbour and is stored as it is.
    for (std::size_t i = 0; i < stride; ++i)
      rows.push_back(static_cast<unsigned char>(bytes[i] - (i >= 4 ? bytes[i - 4] : 0)));
  }
  return rows;
}

}  // namespace

std::vector<unsigned char> PngWriter::Encode(const RgbaImage& image) {
  std::vector<unsigned char> out(kSignature.begin(), kSignature.end());

  std::vector<unsigned char> header;
  PutU32(header, static_cast<std::uint32_t>(image.width()));
  PutU32(header, static_cast<std::uint32_t>(image.height()));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace
  PutChunk(out, "IHDR", header);

  std::vector<unsigned char> raw = FilteredRows(image);
  // This is the worst-case size. compress2 then replaces it with the length actually used, and the
  // resize below trims the buffer so that no padding enters the chunk.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION);
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);

  PutChunk(out, "IEND", {});
  return out;
}

bool PngWriter::Write(const RgbaImage& image, const std::filesystem::path& path, std::string& error) {
  std::vector<unsigned char> bytes = Encode(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out errors that buffered writes would otherwise show only when the file
  // closes, after the result had been returned.
  if (!file || !file.flush()) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace frontend

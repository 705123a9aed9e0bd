/*
 * Encodes an 8-bit RGB pixel buffer as a complete PNG file in memory. encodePng checks the buffer
 * length, packs the IHDR fields and puts filter byte 0 before each row. deflate then compresses
 * the rows into a zlib stream through GIO. The output is the signature followed by the IHDR, IDAT
 * and IEND chunks, each framed by chunk with a big-endian length and a crc32 checksum.
 */
#include "png.h"

#include <gio/gio.h>

#include <array>
#include <stdexcept>
#include <string>

namespace devserver {

namespace {

uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  // Built once, on the first call, from the reflected CRC-32 polynomial that PNG chunk checksums
  // use.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Inverting on entry and exit lets an earlier result be passed back in as crc, so the checksum
  // continues over more bytes.
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  putBigEndian(out, uint32_t(data.size()));
  // The CRC covers the type and the data but not the length field, so it starts at the type's
  // offset.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// PNG image data is a zlib stream.
std::vector<uint8_t> deflate(const std::vector<uint8_t>& raw) {
  GZlibCompressor* zlib = g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_ZLIB, 9);
  GOutputStream* memory = g_memory_output_stream_new_resizable();
  GOutputStream* stream = g_converter_output_stream_new(memory, G_CONVERTER(zlib));
  GError* err = nullptr;
  // Closing flushes the compressor's pending output and the zlib trailer; a failed write skips the
  // close.
  bool ok = g_output_stream_write_all(stream, raw.data(), raw.size(), nullptr, nullptr, &err) &&
            g_output_stream_close(stream, nullptr, &err);
  std::vector<uint8_t> out;
  if (ok) {
    auto* p = static_cast<const uint8_t*>(g_memory_output_stream_get_data(G_MEMORY_OUTPUT_STREAM(memory)));
    out.assign(p, p + g_memory_output_stream_get_data_size(G_MEMORY_OUTPUT_STREAM(memory)));
  }
  // The message is copied before g_clear_error frees the error, and the throw waits until every
  // object has been released.
  std::string message = err ? err->message : "";
  g_clear_error(&err);
  g_object_unref(stream);
  g_object_unref(memory);
  g_object_unref(zlib);
  if (!ok) throw std::runtime_error("cannot compress image: " + message);
  return out;
}

}  // namespace

std::vector<uint8_t> encodePng(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb) {
  // Multiplied in size_t so large dimensions do not wrap at 32 bits; a 2x2 image needs exactly 12
  // bytes.
  if (rgb.size() != size_t(width) * height * 3) throw std::invalid_argument("image size does not match");

  std::vector<uint8_t> header;
  putBigEndian(header, width);
  putBigEndian(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace

  // Each row starts with its filter type; 0 leaves the row as it is.
  std::vector<uint8_t> raw;
  // Each row takes one filter byte plus width*3 pixel bytes, so a 2x2 image gives 14 raw bytes.
  raw.reserve(size_t(height) * (1 + size_t(width) * 3));
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    auto row = rgb.begin() + ptrdiff_t(size_t(y) * width * 3);
    raw.insert(raw.end(), row, row + ptrdiff_t(width) * 3);
  }

  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", deflate(raw));
  chunk(out, "IEND", {});
  return out;
}

}  // namespace devserver

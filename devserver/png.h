#pragma once
// A minimal PNG writer for the pictures the demo draws itself.

#include <cstdint>
#include <vector>

namespace devserver {

// An 8-bit RGB image, `rgb` holding width * height * 3 bytes row by row.
std::vector<uint8_t> encodePng(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb);

}  // namespace devserver

#pragma once
// Black-and-white PCX pictures (version 5, one bit per pixel, one plane,
// run-length encoded), as the drawing commands save them for programs that
// take no colour. Numbers are little-endian; the 128-byte header is zero but
//
//   0 u8 0x0A; 1 u8 5 (version); 2 u8 1 (run-length); 3 u8 1 (bits per pixel)
//   4, 6 u16 Xmin, Ymin 0; 8 u16 width - 1; 10 u16 height - 1
//   12, 14 u16 width, height (the resolution fields hold the picture size)
//   65 u8 1 (planes); 66 u16 bytes per line
//
// then the rows, top first. A row holds every pixel, leftmost in bit 7, in
// ceil(width / 8) bytes rounded up to an even count (the format's rule),
// padded with white bits. A bit is 1 for white, yellow and aqua (the
// background and the two highlight colours), 0 for anything drawn. Each row
// is compressed alone in runs of at most 63 equal bytes, every run written as
// two bytes 0xC0 + count and the value.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <QImage>

#include "platform/core/status.h"

namespace tarvo {

inline constexpr std::size_t kPcxHeaderSize = 128;

// Bytes of one row of a picture `width` pixels wide.
int pcxBytesPerLine(int width);
std::vector<std::uint8_t> encodePcx(const QImage& image);
// Writes the picture under a temporary name and renames it, so a failed
// write leaves no half picture and an older file as it was.
Status writePcx(const std::filesystem::path& path, const QImage& image);

}  // namespace tarvo

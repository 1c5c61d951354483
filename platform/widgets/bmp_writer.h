#pragma once
// Windows bitmap files (.BMP) as other programs of the suite read them: the
// job thumbnail the launcher lists, and pictures saved by the drawing
// commands. The layout is the file's contract, so it is written byte by byte:
//
//   file header, 14 bytes:  0 "BM"; 2 u32 file size; 6 u32 reserved 0;
//                          10 u32 offset of the pixels (54)
//   info header, 40 bytes: 14 u32 40; 18 i32 width; 22 i32 height (positive:
//                          rows bottom-up); 26 u16 planes 1; 28 u16 bits per
//                          pixel 24; 30 u32 compression 0 (none); 34 u32 pixel
//                          bytes; 38, 42 i32 pixels per metre (3780, 96 dpi);
//                          46 u32 colours used 0; 50 u32 important colours 0
//   pixels: rows from the bottom, each pixel blue, green, red, each row padded
//           with zeros to a multiple of 4 bytes.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <QImage>

#include "platform/core/status.h"

namespace tarvo {

inline constexpr std::size_t kBmpHeaderSize = 54;

// The bytes of a 24-bit bitmap of the image (alpha dropped).
std::vector<std::uint8_t> encodeBmp(const QImage& image);
// Writes the image as a 24-bit bitmap, replacing an existing file; the file
// is written under a temporary name and renamed, so a reader never sees half a
// picture.
Status writeBmp(const std::filesystem::path& path, const QImage& image);

// Reads an uncompressed 24- or 32-bit bitmap (rows bottom-up or top-down).
// Anything else, or a short file, is an error naming the file.
Result<QImage> readBmp(const std::filesystem::path& path);

}  // namespace tarvo

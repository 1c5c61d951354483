#include "platform/widgets/bmp_writer.h"

#include <cstdlib>

#include "platform/core/byte_codec.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 3780;

std::size_t rowBytes(int width, int bitsPerPixel) {
  return (static_cast<std::size_t>(width) * bitsPerPixel / 8 + 3) / 4 * 4;
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width();
  const int height = rgb.height();
  const std::size_t stride = rowBytes(width, 24);
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> bytes(kBmpHeaderSize + pixelBytes, 0);
  std::uint8_t* p = bytes.data();
  p[0] = 'B';
  p[1] = 'M';
  encodeU32(p + 2, static_cast<std::uint32_t>(bytes.size()));
  encodeU32(p + 10, static_cast<std::uint32_t>(kBmpHeaderSize));
  encodeU32(p + 14, kInfoHeaderSize);
  encodeI32(p + 18, width);
  encodeI32(p + 22, height);
  encodeU16(p + 26, 1);
  encodeU16(p + 28, 24);
  encodeU32(p + 30, 0);
  encodeU32(p + 34, static_cast<std::uint32_t>(pixelBytes));
  encodeI32(p + 38, kPixelsPerMetre);
  encodeI32(p + 42, kPixelsPerMetre);
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    std::uint8_t* out = p + kBmpHeaderSize + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      *out++ = static_cast<std::uint8_t>(qBlue(line[x]));
      *out++ = static_cast<std::uint8_t>(qGreen(line[x]));
      *out++ = static_cast<std::uint8_t>(qRed(line[x]));
    }
  }
  return bytes;
}

Status writeBmp(const std::filesystem::path& path, const QImage& image) {
  if (image.isNull()) return Status::invalid("Pusty obraz nie może być zapisany do " + path.string());
  return writeFileAtomically(path, encodeBmp(image));
}

Result<QImage> readBmp(const std::filesystem::path& path) {
  auto read = readWholeFile(path);
  if (!read) return read.status();
  const std::vector<std::uint8_t>& bytes = *read;
  const auto bad = [&](const std::string& what) {
    return Status::damaged("Plik " + path.string() + " nie jest obsługiwaną mapą bitową: " + what);
  };
  if (bytes.size() < kBmpHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return bad("brak nagłówka");
  const std::uint8_t* p = bytes.data();
  const std::uint32_t offset = decodeU32(p + 10);
  const std::int32_t width = decodeI32(p + 18);
  const std::int32_t rawHeight = decodeI32(p + 22);
  const int bits = decodeU16(p + 28);
  if (decodeU32(p + 30) != 0) return bad("kompresja");
  if (bits != 24 && bits != 32) return bad("głębia " + std::to_string(bits) + " bitów");
  if (width <= 0 || rawHeight == 0) return bad("rozmiar");
  const bool bottomUp = rawHeight > 0;
  const int height = std::abs(rawHeight);
  const std::size_t stride = rowBytes(width, bits);
  if (offset + stride * static_cast<std::size_t>(height) > bytes.size()) return bad("za krótki plik");
  QImage image(width, height, QImage::Format_RGB32);
  const int step = bits / 8;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = p + offset + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * stride;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x, in += step) line[x] = qRgb(in[2], in[1], in[0]);
  }
  return image;
}

}  // namespace tarvo

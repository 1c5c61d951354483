#include "platform/widgets/pcx_writer.h"

#include "platform/core/byte_codec.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {

constexpr int kMaxRun = 63;

bool paperWhite(QRgb pixel) {
  const QRgb rgb = pixel & 0xFFFFFFu;
  return rgb == 0xFFFFFFu || rgb == 0xFFFF00u || rgb == 0x00FFFFu;
}

void appendRuns(const std::vector<std::uint8_t>& row, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < row.size()) {
    const std::uint8_t value = row[i];
    int count = 1;
    while (i + count < row.size() && row[i + count] == value && count < kMaxRun) ++count;
    out.push_back(static_cast<std::uint8_t>(0xC0 + count));
    out.push_back(value);
    i += static_cast<std::size_t>(count);
  }
}

}  // namespace

int pcxBytesPerLine(int width) {
  const int bytes = (width + 7) / 8;
  return bytes + bytes % 2;
}

std::vector<std::uint8_t> encodePcx(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width();
  const int height = rgb.height();
  const int lineBytes = pcxBytesPerLine(width);
  std::vector<std::uint8_t> out(kPcxHeaderSize, 0);
  std::uint8_t* p = out.data();
  p[0] = 0x0A;
  p[1] = 5;
  p[2] = 1;
  p[3] = 1;
  encodeU16(p + 8, static_cast<std::uint16_t>(width - 1));
  encodeU16(p + 10, static_cast<std::uint16_t>(height - 1));
  encodeU16(p + 12, static_cast<std::uint16_t>(width));
  encodeU16(p + 14, static_cast<std::uint16_t>(height));
  p[65] = 1;
  encodeU16(p + 66, static_cast<std::uint16_t>(lineBytes));

  std::vector<std::uint8_t> row(static_cast<std::size_t>(lineBytes));
  for (int y = 0; y < height; ++y) {
    // Bits past the last pixel stay white, as the paper around the picture.
    std::fill(row.begin(), row.end(), std::uint8_t{0xFF});
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width; ++x)
      if (!paperWhite(line[x])) row[static_cast<std::size_t>(x / 8)] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    appendRuns(row, out);
  }
  return out;
}

Status writePcx(const std::filesystem::path& path, const QImage& image) {
  if (image.isNull()) return Status::invalid("Pusty obraz nie może być zapisany do " + path.string());
  return writeFileAtomically(path, encodePcx(image));
}

}  // namespace tarvo

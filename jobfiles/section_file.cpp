#include "section_file.h"

#include <algorithm>

#include "platform/core/byte_codec.h"
#include "platform/core/cp1250.h"
#include "platform/core/record_file.h"

namespace tarvo {

namespace {

std::vector<SectionPoint> decodePoints(const std::uint8_t* record, std::size_t offset, std::int32_t storedCount) {
  const auto count = static_cast<std::size_t>(std::clamp<std::int32_t>(storedCount, 0, kSectionContourPoints));
  std::vector<SectionPoint> points(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = record + offset + 16 * i;
    points[i] = {decodeF64(p), decodeF64(p + 8)};
  }
  return points;
}

SectionFigure decodeFigure(const std::uint8_t* r) {
  SectionFigure figure;
  figure.outline = decodePoints(r, 8, decodeI32(r + 1192));
  figure.hole = decodePoints(r, 600, decodeI32(r + 1196));
  figure.torsionDivisor = decodeF64(r + 1776);
  figure.torsionFactor = decodeF64(r + 1784);
  return figure;
}

}  // namespace

std::filesystem::path MakeSectionFileName(const std::filesystem::path& jobBase, int sectionNumber) {
  std::string digits = std::to_string(sectionNumber);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::filesystem::path name = jobBase;
  name += "." + digits;
  return name;
}

std::optional<SectionFileData> readSectionFile(const std::filesystem::path& file) {
  const RecordFile records(file, kSectionFileRecordSize);
  if (!records.exists()) return std::nullopt;
  auto header = records.read(0);
  if (!header) return std::nullopt;

  const std::uint8_t* r = header->data();
  SectionFileData data;
  data.figureCount = decodeU8(r);
  auto figures = records.readRange(1, static_cast<std::size_t>(data.figureCount));
  if (!figures) return std::nullopt;

  data.pointCount = decodeI32(r + 1192);
  data.page = decodeI32(r + 1200);
  data.choice1 = decodeI32(r + 1204);
  data.choice2 = decodeI32(r + 1208);
  data.choice3 = decodeI32(r + 1220);
  data.timberClasses = {decodeU8(r + 1212), decodeU8(r + 1216), decodeU8(r + 1220)};
  data.predrilled = {decodeI32(r + 1228) == 1, decodeI32(r + 1232) == 1};
  for (std::size_t k = 0; k < kSectionParameterCount; ++k)
    data.parameters[k] = decodeShortString(r + 1236 + 11 * k, 11);
  for (std::size_t k = 0; k < data.dimensions.size(); ++k) data.dimensions[k] = decodeF64(r + 1352 + 8 * k);
  data.timberDimension = decodeF64(r + 1408);
  data.centroidX = decodeF64(r + 1560);
  data.centroidY = decodeF64(r + 1568);
  data.principalAngle = decodeF64(r + 1576);
  data.fastenerSpacings = {decodeF64(r + 1776), decodeF64(r + 1784)};
  for (int f = 0; f < data.figureCount; ++f)
    data.figures.push_back(decodeFigure(figures->data() + static_cast<std::size_t>(f) * kSectionFileRecordSize));
  data.header = std::move(*header);
  return data;
}

}  // namespace tarvo

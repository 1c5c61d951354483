#include "jobfiles/section_file.h"

#include <algorithm>

#include "platform/core/record_file.h"

namespace tarvo {

namespace {

std::vector<SectionPoint> usedPoints(const std::array<SectionPoint, kSectionSlots>& slots, std::int32_t storedCount) {
  const auto count = std::clamp<std::int32_t>(storedCount, 0, kSectionSlots);
  return {slots.begin(), slots.begin() + count};
}

SectionFigure figureOf(const TSectionFileRec& r) {
  return {usedPoints(r.Outline, r.OutlineCount), usedPoints(r.Hole, r.HoleCount), r.ThicknessG, r.ThicknessT};
}

std::uint8_t lowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

std::filesystem::path MakeSectionFileName(const std::filesystem::path& jobBase, int sectionNumber) {
  std::string digits = std::to_string(sectionNumber);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::filesystem::path name = jobBase;
  name += "." + digits;
  return name;
}

Result<SectionFileData> readSectionFile(const std::filesystem::path& file) {
  const TypedFile<TSectionFileRec> records(file);
  if (!records.exists()) return Status::notFound("Brak pliku " + file.filename().string());
  auto head = records.read(0);
  if (!head) return head.status();
  auto figures = records.readRange(1, head->FigureCount);
  if (!figures) return figures.status();

  const TSectionFileRec& r = *head;
  SectionFileData data;
  data.figureCount = r.FigureCount;
  data.pointCount = r.OutlineCount;
  data.page = r.Page;
  data.choice1 = r.Family;
  data.choice2 = r.Variant;
  data.choice3 = r.Option3;
  data.timberClasses = {lowByte(r.Option1), lowByte(r.Option2), lowByte(r.Option3)};
  data.predrilled = {r.ListIndex2 == 1, r.ListIndex3 == 1};
  std::copy(r.Params.begin(), r.Params.end(), data.parameters.begin());
  std::copy_n(r.Props.Dim.begin(), data.dimensions.size(), data.dimensions.begin());
  data.timberDimension = r.Props.Dim[7];
  data.centroidX = r.Props.Xc;
  data.centroidY = r.Props.Yc;
  data.principalAngle = r.Props.Alpha;
  data.fastenerSpacings = {r.ThicknessG, r.ThicknessT};
  for (const TSectionFileRec& figure : *figures) data.figures.push_back(figureOf(figure));
  data.record = std::move(*head);
  return data;
}

}  // namespace tarvo

#include "deded/engine/contour_builder.h"

#include <algorithm>
#include <cassert>

#include "deded/engine/number_text.h"

namespace tarvo::deded {

std::string strippedParam(const TSectionDefRec& def, int k) {
  assert(k >= 1 && k <= static_cast<int>(def.Params.size()));
  std::string text = def.Params[static_cast<std::size_t>(k - 1)];
  StripUnitSuffix(text);
  return text;
}

double paramValue(const TSectionDefRec& def, int k) { return ParseReal(strippedParam(def, k)); }

void setOutline(TSectionFileRec& rec, const std::vector<SectionPoint>& vertices, SectionPoint closing) {
  assert(vertices.size() < static_cast<std::size_t>(kSectionSlots));
  for (std::size_t k = 0; k < vertices.size(); ++k) rec.Outline[k] = vertices[k];
  rec.Outline[vertices.size()] = closing;
  rec.OutlineCount = static_cast<std::int32_t>(vertices.size() + 1);
}

void setHole(TSectionFileRec& rec, const std::vector<SectionPoint>& vertices) {
  assert(vertices.size() <= static_cast<std::size_t>(kSectionSlots));
  for (std::size_t k = 0; k < vertices.size(); ++k) rec.Hole[k] = vertices[k];
  rec.HoleCount = static_cast<std::int32_t>(vertices.size());
}

void addDimension(SectionState& state, DimensionAlong along, int pointA, int pointB, int offset, double value) {
  TSectionDimRec entry;
  entry.Horizontal = static_cast<std::uint8_t>(along);
  entry.AnchorA1 = pointA;
  entry.AnchorB1 = pointB;
  entry.Offset = offset;
  entry.Value = value;
  state.SectionDimensions.push_back(entry);
}

std::string sectionName(const std::string& utf8) {
  return firstCharacters(utf8, TSectionPropsRec::kNameField - 1);
}

}  // namespace tarvo::deded

namespace tarvo::deded {

int clampedPolygonCount(int count) { return std::clamp(count, kMinPolygonCount, kMaxPolygonCount); }

std::vector<SectionPoint> clockwiseFromFirst(const std::vector<SectionPoint>& counterClockwise) {
  if (counterClockwise.empty()) return {};
  std::vector<SectionPoint> result{counterClockwise.front()};
  result.insert(result.end(), counterClockwise.rbegin(), counterClockwise.rend() - 1);
  return result;
}

}  // namespace tarvo::deded

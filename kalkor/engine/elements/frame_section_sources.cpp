#include "kalkor/engine/elements/frame_section_sources.h"

namespace tarvo {

SectionFileLoader jobSectionFiles(const std::filesystem::path& jobBase) {
  return [jobBase](int section) { return readSectionFile(MakeSectionFileName(jobBase, section)); };
}

FrameSectionSources::FrameSectionSources(std::vector<SectionEntry> table, SectionFileLoader loader,
                                         NumberParser parse)
    : table_(std::move(table)), loader_(std::move(loader)), parse_(parse) {
  if (table_.empty()) table_.emplace_back();
}

const SectionEntry& FrameSectionSources::entry(int section) const {
  if (section < 0 || static_cast<std::size_t>(section) >= table_.size()) return table_[0];
  return table_[section];
}

const std::optional<TimberSectionData>& FrameSectionSources::timberData(int section) {
  auto it = timber_.find(section);
  if (it == timber_.end()) {
    std::optional<TimberSectionData> data;
    if (auto file = loader_(section)) data = timberSectionData(*file, parse_);
    it = timber_.emplace(section, std::move(data)).first;
  }
  return it->second;
}

const std::optional<TaperSectionData>& FrameSectionSources::taperData(int section) {
  auto it = taper_.find(section);
  if (it == taper_.end()) {
    std::optional<TaperSectionData> data;
    if (auto file = loader_(section)) data = taperSectionData(*file, parse_);
    it = taper_.emplace(section, std::move(data)).first;
  }
  return it->second;
}

BarSectionChoice FrameSectionSources::firstLayer(const BarSectionQuery& bar) {
  const SectionEntry& e = entry(bar.section);
  BarSectionChoice choice{e.values, e.values.A, false};
  if (e.timberKind != 0) {
    if (const auto& data = timberData(bar.section))
      if (auto values = ComputeJointedTimberSection(*data, bar.span)) choice.values = *values;
    return choice;
  }
  if (e.slope == 0) return choice;
  std::optional<SectionValues> tapered;
  if (const auto& data = taperData(bar.section); data && bar.taperPoint)
    tapered = ComputeTaperedSection(*data, bar.node1, bar.node2, *bar.taperPoint, e.slope);
  if (!tapered) {
    table_[static_cast<std::size_t>(bar.section)].slope = 0;  // e.slope != 0: bar.section is in the table
    choice.taperFailed = true;
    return choice;
  }
  if (tapered->J == 0) tapered->J = e.values.J;
  choice.values = *tapered;
  choice.massArea = tapered->A;
  return choice;
}

}  // namespace tarvo

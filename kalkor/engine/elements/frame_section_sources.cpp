/*
 * Picks the section values of a frame bar's first layer, starting from the section table and
 * replacing them where the entry is a jointed timber or a tapered section. Section files are read
 * on first need, and what is made of them is cached by section number, separately for timber and
 * taper. A failed calculation falls back to the table values. The order of bars matters, since a
 * taper failure alters the table for later ones.
 */
#include "kalkor/engine/elements/frame_section_sources.h"

namespace tarvo {

SectionFileLoader jobSectionFiles(const std::filesystem::path& jobBase) {
  return [jobBase](int section) { return readSectionFile(MakeSectionFileName(jobBase, section)); };
}

FrameSectionSources::FrameSectionSources(std::vector<SectionEntry> table, SectionFileLoader loader,
                                         NumberParser parse)
    : table_(std::move(table)), loader_(std::move(loader)), parse_(parse) {
  // Entry 0 is the fallback for section numbers outside the table, so it has to exist.
  if (table_.empty()) table_.emplace_back();
}

const SectionEntry& FrameSectionSources::entry(int section) const {
  if (section < 0 || static_cast<std::size_t>(section) >= table_.size()) return table_[0];
  return table_[section];
}

namespace {

// The data `adapt` makes of section n's file, read once per section; none
// when the file cannot be read.
template <typename Data, typename Adapt>
const std::optional<Data>& cachedSectionData(std::map<int, std::optional<Data>>& cache, int section,
                                             const SectionFileLoader& loader, Adapt adapt) {
  auto it = cache.find(section);
  if (it == cache.end()) {
    std::optional<Data> data;
    if (auto file = loader(section)) data = adapt(*file);
    // A failed read is stored as an empty optional, so the file is not tried again for the next
    // bar.
    it = cache.emplace(section, std::move(data)).first;
  }
  return it->second;
}

}  // namespace

const std::optional<TimberSectionData>& FrameSectionSources::timberData(int section) {
  return cachedSectionData(timber_, section, loader_,
                           [this](const SectionFileData& file) { return timberSectionData(file, parse_); });
}

const std::optional<TaperSectionData>& FrameSectionSources::taperData(int section) {
  return cachedSectionData(taper_, section, loader_,
                           [this](const SectionFileData& file) { return taperSectionData(file, parse_); });
}

BarSectionChoice FrameSectionSources::firstLayer(const BarSectionQuery& bar) {
  const SectionEntry& e = entry(bar.section);
  BarSectionChoice choice{e.values, e.values.A, false};
  if (e.timberKind != 0) {
    // massArea stays at the table's A, because the computed A is weighted by ratios of moduli and
    // is not a real area.
    if (const auto& data = timberData(bar.section))
      if (auto values = ComputeJointedTimberSection(*data, bar.span)) choice.values = *values;
    return choice;
  }
  if (e.slope == 0) return choice;
  std::optional<SectionValues> tapered;
  if (const auto& data = taperData(bar.section); data && bar.taperPoint)
    tapered = ComputeTaperedSection(*data, bar.node1, bar.node2, *bar.taperPoint, e.slope);
  if (!tapered) {
    // With the slope at 0, later bars of this section return early with table values, so the
    // failure is reported once.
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

#include "deded/engine/section_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/timber_file_fields.h"
#include "platform/core/byte_codec.h"
#include "platform/core/file_binding.h"
#include "platform/core/file_system.h"
#include "platform/core/record_file.h"

namespace tarvo::deded {

namespace {

constexpr double kAtExtreme = 0.000001;

bool onPage(std::int32_t page, std::initializer_list<SectionPage> pages) {
  return std::any_of(pages.begin(), pages.end(), [&](SectionPage p) { return pageCode(p) == page; });
}

bool singleFigurePage(std::int32_t page) {
  using enum SectionPage;
  return onPage(page, {Rolled, Welded, ColdFormed, Shapes, ReinforcedConcrete});
}

bool isCircular(std::int32_t page, const TSectionFileRec& rec) {
  using enum SectionPage;
  return (page == pageCode(Rolled) && rec.Family == 8) || (page == pageCode(Welded) && rec.Family == 6) ||
         (page == pageCode(Shapes) && (rec.Family == 1 || rec.Family == 2) && rec.Variant == 0 &&
          rec.OutlineCount > 8);
}

// The points the picks choose from, in the section's axes.
std::vector<SectionPoint> candidatePoints(const SectionState& state) {
  const auto& figures = state.SectionFigures;
  std::vector<SectionPoint> points;
  const auto add = [&](const TSectionFileRec& rec) {
    const auto outline = outlineVertices(rec);
    points.insert(points.end(), outline.begin(), outline.end());
    // The second profile of a double profile sits in the hole slots; its
    // points are as far out as the first one's.
    if (isDoubleProfile(rec)) {
      const auto second = holeVertices(rec);
      points.insert(points.end(), second.begin(), second.end());
    }
  };
  if (singleFigurePage(state.PageState)) {
    add(figures[0]);
  } else if (state.PageState == pageCode(SectionPage::RibbedPlate)) {
    if (figures.size() > 2) add(figures[2]);
  } else {
    const auto last = std::min<std::size_t>(static_cast<std::size_t>(std::max(state.FigureCount, 0)),
                                            figures.size() - 1);
    for (std::size_t k = 1; k <= last; ++k) add(figures[k]);
  }
  return points;
}

std::vector<SectionPoint> toPrincipalAxes(const std::vector<SectionPoint>& points, const TSectionPropsRec& props) {
  const double c = std::cos(props.Alpha);
  const double s = std::sin(props.Alpha);
  std::vector<SectionPoint> out;
  out.reserve(points.size());
  for (const SectionPoint& p : points) {
    const double dx = p.x - props.Xc;
    const double dy = p.y - props.Yc;
    out.push_back({dx * c + dy * s, -dx * s + dy * c});
  }
  return out;
}

// The eight picks: at one extreme of a coordinate, the point with the
// largest or smallest other coordinate.
struct Pick {
  bool atU;         // the extreme is of u (else of v)
  bool atMax;       // at the largest value of that coordinate
  bool largestOther;
};
constexpr std::array<Pick, 8> kPicks{{
    {true, true, true},     // (a) at umax the largest v
    {false, true, true},    // (b) at vmax the largest u
    {false, true, false},   // (c) at vmax the smallest u
    {true, false, true},    // (d) at umin the largest v
    {true, false, false},   // (e) at umin the smallest v
    {false, false, false},  // (f) at vmin the smallest u
    {false, false, true},   // (g) at vmin the largest u
    {true, true, false},    // (h) at umax the smallest v
}};

std::vector<SectionPoint> pickExtremes(const std::vector<SectionPoint>& points) {
  if (points.empty()) return {};
  const auto [uMin, uMax] = std::minmax_element(points.begin(), points.end(),
                                                [](const SectionPoint& a, const SectionPoint& b) { return a.x < b.x; });
  const auto [vMin, vMax] = std::minmax_element(points.begin(), points.end(),
                                                [](const SectionPoint& a, const SectionPoint& b) { return a.y < b.y; });
  const double extremes[2][2] = {{uMin->x, uMax->x}, {vMin->y, vMax->y}};
  std::vector<bool> flagged(points.size(), false);
  for (const Pick& pick : kPicks) {
    const double extreme = extremes[pick.atU ? 0 : 1][pick.atMax ? 1 : 0];
    int best = -1;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const double along = pick.atU ? points[k].x : points[k].y;
      const double other = pick.atU ? points[k].y : points[k].x;
      if (std::abs(along - extreme) >= kAtExtreme) continue;
      if (best < 0) {
        best = static_cast<int>(k);
        continue;
      }
      const double bestOther = pick.atU ? points[static_cast<std::size_t>(best)].y : points[static_cast<std::size_t>(best)].x;
      if (pick.largestOther ? other > bestOther : other < bestOther) best = static_cast<int>(k);
    }
    if (best >= 0) flagged[static_cast<std::size_t>(best)] = true;
  }
  std::vector<SectionPoint> picked;
  for (std::size_t k = 0; k < points.size(); ++k)
    if (flagged[k]) picked.push_back(points[k]);
  return picked;
}

// The editor takes every slot of an arbitrary-page figure as a vertex, so
// its closing slot must repeat the first vertex.
void closeWithFirstVertex(TSectionFileRec& rec) {
  if (rec.OutlineCount < 2 || rec.OutlineCount > kSectionSlots) return;
  const auto closing = static_cast<std::size_t>(rec.OutlineCount - 1);
  if (!(rec.Outline[closing] == rec.Outline[0])) rec.Outline[closing] = rec.Outline[0];
}

// Byte ranges of the reals of a section record (reserved bytes excluded).
constexpr std::array<std::pair<std::size_t, std::size_t>, 5> kRealRanges{{
    {8, 1192},     // outline and hole
    {1352, 1624},  // Props.Dim .. Props.YT
    {1640, 1696},  // Props.PlasticU .. Props.HeightGradient
    {1728, 1752},  // Battens' three reals
    {1752, 1792},  // insertion point, rotation, thicknesses
}};

bool realsFinite(const std::uint8_t* record) {
  for (const auto& [from, to] : kRealRanges)
    for (std::size_t at = from; at < to; at += 8)
      if (!std::isfinite(decodeF64(record + at))) return false;
  return true;
}

// A set's branch (figure 1): its least radius of gyration, cm.
double branchRadius(const TSectionPropsRec& branch) {
  return branch.A > 0 ? std::sqrt(std::max(0.0, std::min(branch.J1, branch.J2)) / branch.A) : 0;
}

bool countInRange(std::int32_t count) { return count >= 0 && count <= kSectionSlots; }

}  // namespace

std::vector<SectionPoint> characteristicPoints(const SectionState& state) {
  const TSectionFileRec& first = state.SectionFigures[0];
  if (isCircular(state.PageState, first)) {
    const double r = first.Outline[0].x;
    std::vector<SectionPoint> points;
    for (int k = 0; k < kMaxCharacteristicPoints; ++k) {
      const double phi = k * std::numbers::pi / 4;
      points.push_back({r * std::cos(phi), r * std::sin(phi)});
    }
    return points;
  }
  return pickExtremes(toPrincipalAxes(candidatePoints(state), state.CurrentProps));
}

void applyPageFileFields(std::int32_t page, const PageControls& c, const TProfileRec& buffer, TSectionFileRec& head) {
  using enum SectionPage;
  switch (static_cast<SectionPage>(page)) {
    case Rolled:
      head.Family = c.indexOf("RadioGroupWalc");
      head.Variant = c.indexOf("RadioGroupTypWalc");
      head.Option1 = c.indexOf("RadioGroupCienki");
      head.Option2 = c.indexOf("RadioGroupWalcZet");
      head.ListIndex1 = c.indexOf("ComboBoxWalc");
      head.ListIndex2 = c.indexOf("ComboBoxWalc2");
      head.ListIndex3 = 0;
      break;
    case Welded:
      head.Family = c.indexOf("RadioGroupSpaw");
      head.Variant = c.indexOf("RadioGroupAzur");
      head.Option1 = c.indexOf("RadioGroupCienkiSp");
      head.Option2 = c.indexOf("RadioGroupAzur1");
      head.ListIndex1 = c.indexOf("ComboBoxSpaw");
      head.ListIndex2 = c.indexOf("ComboBoxSpaw2");
      head.ListIndex3 = c.indexOf("ComboBoxSpaw3");
      break;
    case ColdFormed:
      head.Family = c.indexOf("RadioGroupGiete");
      head.Option1 = c.indexOf("RadioGroup4C");
      head.ListIndex1 = c.indexOf("ComboBoxGiete");
      head.ListIndex2 = c.indexOf("ComboBoxGiete2");
      head.ListIndex3 = 0;
      break;
    case Sets:
      head.Family = c.indexOf("RadioGroupUklad");
      head.Variant = c.indexOf("RadioGroupUkladTyp");
      head.Option1 = c.indexOf("RadioGroupUkladCienki");
      head.Option2 = c.indexOf("RadioGroupUkladWybor");
      head.Option3 = c.indexOf("Arrangement");
      head.ListIndex1 = c.indexOf("ComboBoxUklad");
      head.ListIndex2 = c.indexOf("ComboBoxUklad2");
      head.ListIndex3 = 0;
      head.Params[2] = c.textOf("EditUkladH");
      head.Params[3] = c.textOf("EditUkladV");
      break;
    case Shapes: {
      head.Family = c.indexOf("RadioGroupProste");
      head.Variant = c.indexOf("RadioGroupProsteTyp");
      head.Option3 = c.isChecked("CheckBoxScisle") ? 0 : 1;
      const bool exception = head.Family == 5 && head.Variant == 0;
      const std::array<const char*, 8> layout =
          exception ? std::array<const char*, 8>{"EditH", "EditT", "EditS", "EditW", "EditGg", "", "EditGd", ""}
                    : std::array<const char*, 8>{"EditH", "EditT", "EditS", "EditW", "EditGg", "EditGd", "EditLg",
                                                 "EditLd"};
      for (std::size_t k = 0; k < layout.size(); ++k)
        head.Params[k] = firstCharacters(c.textOf(layout[k]), TSectionFileRec::kParamField - 1);
      for (int k : {1, 2, 3, 5}) head.Props.Dim[static_cast<std::size_t>(k - 1)] = buffer.real(k);
      if (c.isAvailable("CheckBoxZmienny") && c.isChecked("CheckBoxZmienny")) {
        head.Props.HeightGradient = ParseReal(c.textOf("EditZmienny"));
        head.Props.Name = firstCharacters(head.Props.Name + "-Zmienny", TSectionPropsRec::kNameField - 1);
      }
      break;
    }
    default: break;
  }
}

Status WriteSectionFile(SectionState& state, CompositeAfterWrite after, const std::filesystem::path& file,
                        const std::optional<PageControls>& controls) {
  std::vector<TSectionFileRec> records = state.SectionFigures;
  std::int32_t figureCount = state.FigureCount;
  // Record 0 counts its figures in one byte.
  if (figureCount < 0 || figureCount > UINT8_MAX)
    return Status::invalid("Nie można zapisać pliku " + file.string() + ": za dużo figur (" +
                           std::to_string(figureCount) + ")");
  const TSectionFileRec kept = records[0];

  TSectionFileRec& head = records[0];
  const std::vector<SectionPoint> points = characteristicPoints(state);
  head.Outline.fill({});
  head.Hole.fill({});
  std::copy(points.begin(), points.end(), head.Outline.begin());
  head.OutlineCount = static_cast<std::int32_t>(points.size());
  head.HoleCount = 0;
  head.exact = {};
  head.Props = state.CurrentProps;
  if (singleFigurePage(state.PageState)) {
    figureCount = 1;
    records.resize(2);
    records[1] = kept;
  }
  records.resize(static_cast<std::size_t>(figureCount) + 1);
  records[0].FigureCount = static_cast<std::uint8_t>(figureCount);
  records[0].Page = state.PageState;
  if (controls) applyPageFileFields(state.PageState, *controls, state.ProfileBuffer, records[0]);
  if (controls && state.PageState == pageCode(SectionPage::Timber)) applyTimberFileFields(*controls, records);
  if (state.PageState == pageCode(SectionPage::Sets) && records.size() > 1)
    records[0].Props.BranchRadius = branchRadius(records[1].Props);
  if (state.PageState == pageCode(SectionPage::Arbitrary))
    for (std::size_t k = 1; k < records.size(); ++k) closeWithFirstVertex(records[k]);

  if (Status s = TypedFile<TSectionFileRec>(file).rewrite(records); !s) return s;

  state.SectionFigures = std::move(records);
  state.FigureCount = figureCount;
  state.SectionUnsaved = false;
  if (state.PageState < pageCode(SectionPage::Composite) && state.SectionFigures.size() > 1)
    state.SectionFigures[0] = state.SectionFigures[1];
  using enum SectionPage;
  if (after == CompositeAfterWrite::Reset && onPage(state.PageState, {Composite, Arbitrary, RibbedPlate})) {
    state.FigureCount = 0;
    state.ActiveFigure = 0;
    state.CurrentProps = TSectionPropsRec{};
    state.SectionFigures.assign(1, TSectionFileRec{});
  }
  return Status::ok();
}

SectionLoad LoadSectionFile(SectionState& state, const std::filesystem::path& file) {
  if (!fileSystem().isFile(file)) return {MessageId::SectionFileMissing, {}};
  auto bytes = readWholeFile(file);
  if (!bytes) return {MessageId::SectionFileMissing, {}};
  const std::vector<std::uint8_t>& data = *bytes;
  constexpr std::size_t kRecord = TSectionFileRec::kSize;
  if (data.size() < kRecord || data.size() != (std::size_t{data[0]} + 1) * kRecord) return {MessageId::NotASection, {}};
  std::vector<TSectionFileRec> records;
  for (std::size_t at = 0; at < data.size(); at += kRecord) {
    if (!realsFinite(data.data() + at)) return {MessageId::NotASection, {}};
    records.push_back(TSectionFileRec::decode(data.data() + at));
    const TSectionFileRec& rec = records.back();
    if (!countInRange(rec.OutlineCount) || !countInRange(rec.HoleCount)) return {MessageId::NotASection, {}};
  }
  const TSectionFileRec& head = records[0];
  if (head.Page < 0 || head.Page > pageCode(SectionPage::ReinforcedConcrete)) return {MessageId::NotASection, {}};

  SectionLoad load;
  if (head.Page >= pageCode(SectionPage::Shapes)) load.userSectionName = head.Props.Name;
  state.FigureEditMode = true;
  state.PageState = head.Page;
  state.FigureCount = head.FigureCount;
  state.CurrentProps = head.Props;
  state.ActiveFigure = head.Page == pageCode(SectionPage::Shapes) && head.Family == 7 ? 0 : state.FigureCount;
  if (singleFigurePage(head.Page)) state.FigureCount = 1;
  state.SectionFigures = std::move(records);
  return load;
}

LibraryEntryFiles libraryEntryFiles(const std::filesystem::path& chosen) {
  std::filesystem::path base = chosen;
  const std::string ext = base.extension().string();
  if (equalsIgnoringCase(ext, ".BMP") || equalsIgnoringCase(ext, ".PRM")) base.replace_extension();
  return {std::filesystem::path(base).concat(".BMP"), std::filesystem::path(base).concat(".PRM")};
}

MessageId libraryEntryRefusal(const std::filesystem::path& chosen) {
  if (chosen.empty() || !chosen.has_filename()) return MessageId::NoFileName;
  std::error_code ec;
  if (std::filesystem::is_directory(chosen, ec) || chosen.filename() == "." || chosen.filename() == "..")
    return MessageId::FolderChosen;
  return MessageId::None;
}

bool isInInstallFolder(const std::filesystem::path& folder, const std::filesystem::path& installFolder) {
  const std::filesystem::path chosen = folder.lexically_normal();
  const std::filesystem::path install = installFolder.lexically_normal();
  auto c = chosen.begin();
  for (auto i = install.begin(); i != install.end(); ++i, ++c) {
    if (i->empty()) continue;  // the empty last element of a path ending in a separator
    if (c == chosen.end() || *c != *i) return false;
  }
  return true;
}

Status WriteDoneFlag(const std::filesystem::path& file, bool accepted) {
  TSectionFlagRec flag;
  flag.accepted = accepted ? 1 : 0;
  return TypedFile<TSectionFlagRec>(file).rewrite({flag});
}

}  // namespace tarvo::deded

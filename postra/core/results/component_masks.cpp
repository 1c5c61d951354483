/*
 * Translates choices into small fixed tables: which components a result list has for a model kind,
 * which ones a picked caption shows, and which colours suit a background. Masks are byte arrays in
 * which a nonzero entry switches a component on, and they start from zero, so whatever is not
 * named stays off. The comparison at the end takes a shorter mask of six entries and looks only at
 * the components it switches on.
 */
#include "postra/core/results/component_masks.h"

#include <cmath>
#include <initializer_list>
#include <span>

namespace tarvo {

namespace {

// The numbers are positions from 0 and must stay below 32, since the indexing does not check them.
std::array<std::uint8_t, 32> maskOf(std::initializer_list<int> bytes) {
  std::array<std::uint8_t, 32> m{};
  for (int b : bytes) m[static_cast<std::size_t>(b)] = 1;
  return m;
}

}  // namespace

// Kinds without an entry for a list get an all-zero mask, such as a plate under Forces. Positions
// are not chart codes less one: a plane truss has displacement bytes 0 and 1 here, while its chart
// items carry codes 1 and 3.
std::array<std::uint8_t, 32> GetActiveComponents(ResultList list, ModelKind kind) {
  switch (list) {
    case ResultList::Displacements:
      switch (kind) {
        case ModelKind::PlaneTruss: case ModelKind::Axisymmetric: case ModelKind::Disc: return maskOf({0, 1});
        case ModelKind::SpaceTruss: return maskOf({0, 1, 2});
        case ModelKind::StraightBeam: case ModelKind::PlaneFrame: return maskOf({0, 1, 5});
        case ModelKind::Grillage: case ModelKind::Plate: return maskOf({2, 3, 4});
        case ModelKind::SpaceFrame: return maskOf({0, 1, 2, 3, 4, 5});
        default: return {};
      }
    case ResultList::Forces:
      switch (kind) {
        case ModelKind::PlaneTruss: case ModelKind::SpaceTruss: return maskOf({0});
        case ModelKind::StraightBeam: case ModelKind::PlaneFrame: return maskOf({0, 1, 5});
        case ModelKind::Grillage: return maskOf({2, 3, 4});
        case ModelKind::SpaceFrame: return maskOf({0, 1, 2, 3, 4, 5});
        default: return {};
      }
    case ResultList::Stresses:
      switch (kind) {
        case ModelKind::PlaneTruss: case ModelKind::SpaceTruss: return maskOf({0});
        case ModelKind::StraightBeam: case ModelKind::PlaneFrame: return maskOf({0, 1, 2});
        case ModelKind::Grillage: return maskOf({0, 1, 3, 4});
        case ModelKind::SpaceFrame: return maskOf({0, 1, 2, 3, 4});
        default: return {};
      }
  }
  return {};
}

std::array<std::uint8_t, 40> GetShownComponents(ShownQuantity quantity, std::string_view item, bool reactionForces) {
  struct Item {
    std::string_view caption;
    // An initializer_list does not own its numbers. They outlive the call because the items are
    // initialised in place in static arrays; an Item filled by later assignment would be left
    // pointing at a dead array.
    std::initializer_list<int> bytes;
  };
  static const Item deflections[] = {{"XYZ", {0, 1, 2}}, {"XY", {0, 1}}, {"YZ", {1, 2}},
                                     // X and Z, as the deflection menu means it.
                                     {"ZX", {0, 2}},     {"X", {0}},     {"Y", {1}},
                                     {"Z", {2}},         {"Xx", {3}},    {"Yy", {4}},
                                     {"Zz", {5}}};
  static const Item forces[] = {{"N", {0}},  {"T", {2}},  {"Ty", {1}}, {"Tz", {2}},
                                {"Ms", {3}}, {"Mg", {5}}, {"My", {4}}, {"Mz", {5}}};
  static const Item stresses[] = {{"Normalne (+)", {0}}, {"Normalne (-)", {1}}, {"Normalne", {0}},
                                  {"Tnące", {2}},        {"Tnące y`", {2}},     {"Tnące z`", {3}},
                                  {"Od skręcania", {4}}};
  static const Item reactions[] = {{"Razem", {0, 1, 2}}, {"RX", {0}}, {"RY", {1}}, {"RZ", {2}}};
  std::array<std::uint8_t, 40> m{};
  // Captions must match exactly, and an unknown one marks nothing. The offset moves the whole
  // group: "RY" marks byte 1 at offset 0 and byte 4 at offset 3.
  auto mark = [&](std::span<const Item> items, int offset) {
    for (const Item& i : items)
      if (i.caption == item)
        for (int b : i.bytes) m[static_cast<std::size_t>(b + offset)] = 1;
  };
  switch (quantity) {
    case ShownQuantity::Deflections: mark(deflections, 0); break;
    // Byte 9 is set even when no caption matched. The tables reach no further than byte 5, so
    // marking cannot overwrite it.
    case ShownQuantity::Forces: mark(forces, 0), m[9] = 2; break;
    case ShownQuantity::Stresses: mark(stresses, 0), m[9] = 2; break;
    case ShownQuantity::Reactions: mark(reactions, reactionForces ? 0 : 3); break;
  }
  return m;
}

// colourOutput matters only on a white background. The last table serves every other background
// and puts that colour itself in entry 9.
std::array<ColourRef, 12> drawingColoursOf(ColourRef background, bool colourOutput) {
  if (background == kWhite && colourOutput)
    return {0, kNavy, kBlue, kRed, kSilver, kFuchsia, kPurple, kGreen, kLime, kWhite, kBlack, kAqua};
  if (background == kWhite)
    return {0, kBlack, kBlack, kBlack, kSilver, kBlack, kBlack, kBlue, kBlack, kWhite, kWhite, kBlack};
  if (background == kBlack)
    return {0, kAqua, kWhite, kRed, kSilver, kFuchsia, kRed, kGreen, kLime, kWhite, kWhite, kSilver};
  return {0, kAqua, kWhite, kYellow, kSilver, kFuchsia, kSilver, kLime, kLime, background, kWhite, kSilver};
}

// The palette is derived from BackgroundColour at the time of the call, so it has to be set again
// after the background changes.
void SetDrawingColours(ResultsState& state, int colourOutput) {
  state.DrawingPalette = drawingColoursOf(state.BackgroundColour, colourOutput != 0);
}

// The tolerance is absolute: values 0.0000005 apart count as equal whatever their size. A NaN
// difference also counts as equal, because its comparison is false.
bool ComponentsDiffer(const std::array<std::uint8_t, 6>& mask, const std::array<double, 6>& a,
                      const std::array<double, 6>& b) {
  for (std::size_t c = 0; c < 6; ++c)
    if (mask[c] != 0 && std::fabs(a[c] - b[c]) > 1e-6) return true;
  return false;
}

}  // namespace tarvo

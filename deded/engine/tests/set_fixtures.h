#pragma once
// Sets built the way BuildSection calls their builders, over single
// profiles from small stand-in generators whose values follow in closed
// form from plain polygons: an I-beam and a channel with sharp corners and
// angles of two rectangles.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/set_builders.h"

namespace tarvo::deded::test {

struct PlainProfile {
  std::string name;
  std::vector<SectionPoint> outline;  // counter-clockwise
  std::vector<std::pair<int, float>> reals;
  double Avx = 0, Avy = 0, Jt = 0, Wt = 0;
  int dimensions = 0;
  BuildResult out;  // out values
};

// A generator that builds the profile the function gives for the
// definition, or fails with ProfileNotFound when it gives none.
class PlainProfileGenerator final : public SectionGenerator {
 public:
  using Source = std::function<std::optional<PlainProfile>(const TSectionDefRec&)>;
  explicit PlainProfileGenerator(Source source) : source_(std::move(source)) {}
  BuildResult build(const TSectionDefRec& def, SectionState& state, const BuildInputs&) const override {
    const std::optional<PlainProfile> profile = source_(def);
    if (!profile) return {.message = MessageId::ProfileNotFound};
    TSectionPropsRec& p = state.CurrentProps;
    p.Name = profile->name;
    for (const auto& [k, value] : profile->reals) state.ProfileBuffer.real(k) = value;
    setOutline(state.SectionFigures[0], profile->outline, profile->outline[0]);
    if (ComputeFigureProperties(state, p).failed) return {};
    p.Avx = profile->Avx;
    p.Avy = profile->Avy;
    p.Jt = profile->Jt;
    p.Wt = profile->Wt;
    p.JtRefined = p.WtRefined = p.XT = p.YT = p.Jw = 1;
    storeProps(state);
    state.SectionDimensions.clear();
    for (int k = 1; k <= profile->dimensions; ++k)
      addDimension(state, k == 2 ? DimensionAlong::Horizontal : DimensionAlong::Vertical, k, k + 1, 15, 10.0 * k);
    BuildResult result = profile->out;
    result.built = true;
    return result;
  }

 private:
  Source source_;
};

// "I200", "L100x60": the series letter and the sizes in whole mm.
inline std::string plainName(std::string letter, double first, double second = 0) {
  letter.append(std::to_string(static_cast<int>(first)));
  if (second > 0) letter.append("x").append(std::to_string(static_cast<int>(second)));
  return letter;
}

// I-beam h × b with web tw and flanges tf, centred, flanges along x.
inline PlainProfile plainIBeam(double h, double b, double tw, double tf) {
  const double y = h / 2 - tf;
  PlainProfile p{.name = plainName("I", h)};
  p.outline = {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, -y},    {tw / 2, -y},  {tw / 2, y},   {b / 2, y},
               {b / 2, h / 2},   {-b / 2, h / 2}, {-b / 2, y},    {-tw / 2, y},  {-tw / 2, -y}, {-b / 2, -y}};
  p.reals = {{1, h}, {2, b}, {3, tw}, {4, tf}, {13, 12.5f}};
  p.Avx = 2 * b * tf / 100;
  p.Avy = h * tw / 100;
  p.Jt = 12.5;
  p.Wt = 4.5;
  p.dimensions = 4;
  p.out.b = b;
  return p;
}

// Channel with the back of its web on x = 0 and flanges towards +x.
inline PlainProfile plainChannel(double h, double b, double tw, double tf) {
  const double y = h / 2 - tf;
  PlainProfile p{.name = plainName("C", h)};
  p.outline = {{0, -h / 2}, {b, -h / 2}, {b, -y}, {tw, -y}, {tw, y}, {b, y}, {b, h / 2}, {0, h / 2}};
  const double area = 2 * b * tf + (h - 2 * tf) * tw;
  const double xc = (2 * b * tf * b / 2 + (h - 2 * tf) * tw * tw / 2) / area;
  p.reals = {{1, h}, {2, b}, {3, tw}, {4, tf}, {13, 6.0f}, {14, static_cast<float>(xc)}};
  p.Avx = 2 * b * tf / 100;
  p.Avy = h * tw / 100;
  p.Jt = 6;
  p.Wt = 2;
  p.dimensions = 4;
  p.out.b = b;
  return p;
}

// Angle with its heel at the origin, leg b along +x and leg a along +y.
inline PlainProfile plainAngle(double a, double b, double t) {
  PlainProfile p{.name = plainName("L", b, a)};
  p.outline = {{0, 0}, {b, 0}, {b, t}, {t, t}, {t, a}, {0, a}};
  const double area = (a + b - t) * t;
  const double xc = (b * t * b / 2 + (a - t) * t * t / 2) / area;
  const double yc = (a * t * a / 2 + (b - t) * t * t / 2) / area;
  p.reals = {{1, a}, {2, b}, {3, t}, {14, static_cast<float>(xc)}, {15, static_cast<float>(yc)}};
  p.Avx = b * t / 100;
  p.Avy = a * t / 100;
  p.Jt = 3;
  p.Wt = 1.5;
  p.dimensions = 3;
  p.out = {.b = b, .a = a, .t = t};
  return p;
}

// A set definition on page 3 with texts 1..4, and the state BuildSection
// leaves for the builder.
inline SectionState setState(int family, int option2, int variant, int arrangement,
                             const std::vector<std::string>& texts) {
  SectionState state;
  state.PageState = pageCode(SectionPage::Sets);
  TSectionDefRec& def = state.CurrentDefinition;
  def.Page = pageCode(SectionPage::Sets);
  def.Family = family;
  def.Option2 = option2;
  def.Variant = variant;
  def.Option3 = arrangement;
  for (std::size_t k = 0; k < texts.size(); ++k) def.Params[k] = texts[k];
  copyDefinitionToRecord(def, state.SectionFigures[0]);
  return state;
}

// Bredt's torsion constant (cm⁴) of a single closed cell: the enclosed
// area of the wall mid-lines (mm²) and the walls as (length, thickness).
inline double bredtConstant(double enclosed, const std::vector<std::pair<double, double>>& walls) {
  double sum = 0;
  for (const auto& [length, thickness] : walls) sum += length / thickness;
  return 4 * enclosed * enclosed / sum / 1e4;
}

}  // namespace tarvo::deded::test

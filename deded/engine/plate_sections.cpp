#include "deded/engine/plate_sections.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/torsion.h"

namespace tarvo::deded {

namespace {

constexpr double kPlainChannelTolerance = 0.1;  // mm

// Saint-Venant torsion constant of a plate, mm⁴.
double rectT(double l, double t) {
  double unusedModulus = 0;
  return ComputeRectangleTorsion(unusedModulus, l, t);
}

// Points 1..m followed by their mirror images in reverse order, so the
// contour goes on around the other half.
std::vector<SectionPoint> mirroredHalf(std::vector<SectionPoint> half, SectionPoint (*mirror)(SectionPoint)) {
  const std::size_t m = half.size();
  for (std::size_t k = m; k >= 1; --k) half.push_back(mirror(half[k - 1]));
  return half;
}

struct Thicknesses {
  double largest = 0, smallest = 0;
};
Thicknesses extremes(std::initializer_list<double> plates) {
  return {std::max(plates), std::min(plates)};
}

// The steps after the contour that every plate section takes: name,
// integration and, on the shapes page, the plastic axes.
EngineResult integrate(SectionState& state, const char* name) {
  TSectionPropsRec& p = state.CurrentProps;
  p.Name = name;
  const EngineResult integrated = ComputeFigureProperties(state, p);
  if (integrated.failed) return integrated;
  if (shownOnShapesPage(state)) FindPlasticAxes(state, 0, 0, p);
  return integrated;
}

// The torsion moduli of open plate sections over the thickest plate.
void setTorsionModuli(TSectionPropsRec& p, double tmax) {
  p.Wt = p.Jt / (tmax / 10);
  p.WtRefined = p.JtRefined / (tmax / 10);
}

void finish(SectionState& state, const Thicknesses& plates, bool noInnerPerimeter) {
  TSectionPropsRec& p = state.CurrentProps;
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  if (noInnerPerimeter) state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter] = 1;
  TSectionFileRec& rec = state.SectionFigures[0];
  rec.ThicknessG = plates.largest / 10;
  rec.ThicknessT = plates.smallest / 10;
  storeProps(state);
  state.SectionDimensions.clear();
  state.SectionUnsaved = true;
}

BuildResult failedWith(const EngineResult& result) { return {.message = result.message}; }

// Dimensions shared by the I and the box: height, both flange widths and
// both flange thicknesses.
void addFlangeDimensions(SectionState& state, double H, double Bg, double Bd, double tg, double td) {
  addDimension(state, DimensionAlong::Vertical, 1, 6, 15, H);
  addDimension(state, DimensionAlong::Horizontal, 1, 12, 15, Bd);
  addDimension(state, DimensionAlong::Horizontal, 6, 7, -15, Bg);
  addDimension(state, DimensionAlong::Vertical, 12, 11, -15, td);
  addDimension(state, DimensionAlong::Vertical, 7, 8, -15, tg);
}

}  // namespace

BuildResult BuildPlateIBeam(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const bool bisymmetric = def.Variant == 0;
  const double H = paramValue(def, 1), tw = paramValue(def, 2), Bg = paramValue(def, 3);
  const double tg = paramValue(def, 5);
  const double Bd = bisymmetric ? Bg : paramValue(def, 4);
  const double td = bisymmetric ? tg : paramValue(def, 6);

  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec,
             mirroredHalf({{Bd / 2, -H / 2},
                           {Bd / 2, -H / 2 + td},
                           {tw / 2, -H / 2 + td},
                           {tw / 2, H / 2 - tg},
                           {Bg / 2, H / 2 - tg},
                           {Bg / 2, H / 2}},
                          mirroredInX),
             {0, -H / 2 + td / 2});
  if (const EngineResult r = integrate(state, bisymmetric ? "Bisymetryczny" : "Monosymetryczny"); r.failed)
    return failedWith(r);

  TSectionPropsRec& p = state.CurrentProps;
  const double hw = H - tg - td;          // clear web height
  const double hm = H - tg / 2 - td / 2;  // between the flanges' mid-planes
  const double webLength = H - td / 2 - tg / 2;
  p.Avx = (Bg * tg + Bd * td) / 100;
  p.Avy = hw * tw / 100;
  p.Jt = (Bd * td * td * td + Bg * tg * tg * tg + webLength * tw * tw * tw) / 30000;
  p.JtRefined = (rectT(Bg, tg) + rectT(Bd, td) + rectT(webLength, tw)) / 10000;
  const double webOffset = p.Yc - (td - tg) / 2;
  p.Ivx = (hw * hw * hw * tw / 12 + webOffset * webOffset * hw * tw) / 10000;
  p.Ivy = (tg * Bg * Bg * Bg + td * Bd * Bd * Bd) / 120000;
  if (bisymmetric) {
    p.W1 = (H - tg) * Bg / 400;
    p.W2 = -p.W1;
    p.Jw = (H - tg) * (H - tg) * p.J2 / 400;
  } else {
    // The shear centre lies where the flanges' moments about the y axis
    // balance; stored in contour coordinates like every other shear centre.
    const double d = H / 2 - tg / 2 - p.Yc;
    const double fromCentroid =
        (tg * Bg * Bg * Bg * d / 12 - td * Bd * Bd * Bd * (hm - d) / 12) / (p.J2 * 10000);
    p.YT = p.Yc + fromCentroid;
    const double I1 = tg * Bg * Bg * Bg / 120000, I2 = td * Bd * Bd * Bd / 120000;
    p.Jw = hm * hm * I1 * I2 / (I1 + I2) / 100;
    // Sectorial coordinates at the flange tips, about the shear centre.
    const double e = (H / 2 - tg / 2) - p.YT;
    p.W1 = Bg * e / 200;
    p.W2 = (hm - e) * Bd / 200;
  }
  const Thicknesses plates = extremes({tw, tg, td});
  setTorsionModuli(p, plates.largest);
  finish(state, plates, true);
  addFlangeDimensions(state, H, Bg, Bd, tg, td);
  addDimension(state, DimensionAlong::Horizontal, 3, 10, -20, tw);
  return {.built = true};
}

BuildResult BuildPlateBox(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const bool bisymmetric = def.Variant == 0;
  const double H = paramValue(def, 1), tw = paramValue(def, 2), Bg = paramValue(def, 3);
  const double tg = paramValue(def, 5), sg = paramValue(def, 7);
  const double Bd = bisymmetric ? Bg : paramValue(def, 4);
  const double td = bisymmetric ? tg : paramValue(def, 6);
  const double sd = bisymmetric ? sg : paramValue(def, 8);
  if (Bg - 2 * tw < sg || Bd - 2 * tw < sd) return {.message = MessageId::SpacingTooLarge};

  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec,
             mirroredHalf({{Bd / 2, -H / 2},
                           {Bd / 2, -H / 2 + td},
                           {sd / 2 + tw, -H / 2 + td},
                           {sg / 2 + tw, H / 2 - tg},
                           {Bg / 2, H / 2 - tg},
                           {Bg / 2, H / 2}},
                          mirroredInX),
             {0, -H / 2 + td / 2});
  setHole(rec, {{sg / 2, H / 2 - tg}, {sd / 2, -H / 2 + td}, {-sd / 2, -H / 2 + td}, {-sg / 2, H / 2 - tg}});
  if (const EngineResult r = integrate(state, bisymmetric ? "Bisymetryczna" : "Monosymetryczna"); r.failed)
    return failedWith(r);

  TSectionPropsRec& p = state.CurrentProps;
  const double hm = H - tg / 2 - td / 2;
  const double bm = (sg + sd) / 2 + tw;
  const double enclosed = bm * hm;  // by the wall's mid-line
  const double webLength = std::hypot(hm, (sg - sd) / 2);
  const double hw = H - tg - td;
  const Thicknesses plates = extremes({tw, tg, td});
  p.Avx = (Bg * tg + Bd * td) / 100;
  p.Avy = 2 * hw * tw / 100;
  // Closed section (Bredt): Σ length / thickness around the mid-line.
  p.Jt = 4 * enclosed * enclosed / (2 * webLength / tw + (sg + tw) / tg + (sd + tw) / td) / 10000;
  p.Wt = 2 * enclosed * plates.smallest / 1000;
  p.Ivx = (2 * tw * hw * hw * hw / 12 + p.Yc * p.Yc * hw * tw) / 10000;
  p.Ivy = (tg * Bg * Bg * Bg + td * Bd * Bd * Bd) / 120000;
  p.PerimeterInner = ComputeContourPerimeter(state, Contour::Hole);
  finish(state, plates, false);
  addFlangeDimensions(state, H, Bg, Bd, tg, td);
  addDimension(state, DimensionAlong::Horizontal, 3, 15, -40, tw);
  addDimension(state, DimensionAlong::Horizontal, 14, 17, 20, sg);
  addDimension(state, DimensionAlong::Horizontal, 15, 16, -20, sd);
  return {.built = true};
}

BuildResult BuildPlateChannel(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const double H = paramValue(def, 1), tw = paramValue(def, 2), B = paramValue(def, 3);
  const double w = paramValue(def, 4), tf = paramValue(def, 5);
  if (B - tw < w) return {.message = MessageId::RecessTooLarge};

  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec,
             mirroredHalf({{B - w - tw, -H / 2 + tf},
                           {0, -H / 2 + tf},
                           {0, -H / 2},
                           {B, -H / 2},
                           {B, -H / 2 + tf},
                           {B - w, -H / 2 + tf}},
                          mirroredInY),
             {B / 2, -H / 2 + tf / 2});
  if (const EngineResult r = integrate(state, "Ceownik"); r.failed) return failedWith(r);

  TSectionPropsRec& p = state.CurrentProps;
  const double hw = H - 2 * tf;
  p.Avx = 2 * B * tf / 100;
  p.Avy = hw * tw / 100;
  p.Jt = (2 * B * tf * tf * tf + hw * tw * tw * tw) / 30000;
  p.JtRefined = (2 * rectT(B, tf) + rectT(hw, tw)) / 10000;
  p.Ivx = tw * hw * hw * hw / 120000;
  p.Ivy = 2 * tf * B * B * B / 120000;
  if (std::fabs(w + tw - B) < kPlainChannelTolerance) {
    // Web at x = 0: a plain channel, whose shear centre lies outside the web.
    const double arm = (H - tf) / 2;
    const double If = (tf * tf * tf * (B - tw) / 12 + arm * arm * (B - tw) * tf) / 10000;
    const double Iw = tw * H * H * H / 12 / 10000;
    const double flangeWidth = B / 10 - tw / 20;  // cm, to the web's mid-plane
    p.Jw = (If * If + 2 * If * Iw) * flangeWidth * flangeWidth / (3 * p.J1);
    p.XT = tw / 2 - (B * tf * tf * tf / 12 + arm * arm * B * tf) * B / (p.J1 * 10000);
    p.W1 = -p.XT * (H - tf) / 200;
    p.W2 = (B + p.XT) * (H - tf) / 200;
  } else {
    state.ResultFlags.flags[SectionResultFlags::kNoShearCentre] = 1;
  }
  const Thicknesses plates = extremes({tf, tw});
  setTorsionModuli(p, plates.largest);
  finish(state, plates, true);
  addDimension(state, DimensionAlong::Vertical, 4, 9, 15, H);
  addDimension(state, DimensionAlong::Horizontal, 3, 4, 15, B);
  addDimension(state, DimensionAlong::Vertical, 2, 3, -15, tf);
  addDimension(state, DimensionAlong::Horizontal, 1, 6, -20, tw);
  addDimension(state, DimensionAlong::Horizontal, 6, 5, -20, w);
  return {.built = true};
}

BuildResult BuildPlateTee(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const double H = paramValue(def, 1), tw = paramValue(def, 2), B = paramValue(def, 3);
  const double tf = paramValue(def, 5);

  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec, mirroredHalf({{B / 2, -H / 2}, {B / 2, -H / 2 + tf}, {tw / 2, -H / 2 + tf}, {tw / 2, H / 2}},
                               mirroredInX),
             {0, tf / 2});
  if (const EngineResult r = integrate(state, "Teownik"); r.failed) return failedWith(r);

  TSectionPropsRec& p = state.CurrentProps;
  p.Avx = B * tf / 100;
  p.Avy = H * tw / 100;
  p.Jt = (B * tf * tf * tf + (H - tf) * tw * tw * tw) / 30000;
  p.JtRefined = (rectT(B, tf) + rectT(H - tf, tw)) / 10000;
  p.Ivx = (tw * H * H * H / 12 + (H / 2 + p.Yc) * (H / 2 + p.Yc) * tw * H) / 10000;
  p.Ivy = tf * B * B * B / 120000;
  p.YT = -H / 2 + tf / 2;  // where the two plates' mid-planes cross
  const Thicknesses plates = extremes({tf, tw});
  setTorsionModuli(p, plates.largest);
  finish(state, plates, true);
  addDimension(state, DimensionAlong::Vertical, 1, 4, 15, H);
  addDimension(state, DimensionAlong::Horizontal, 1, 8, 15, B);
  addDimension(state, DimensionAlong::Vertical, 7, 8, -15, tf);
  addDimension(state, DimensionAlong::Horizontal, 4, 5, -15, tw);
  return {.built = true};
}

BuildResult BuildPlateCross(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const bool plain = def.Variant == 0;
  const double H = paramValue(def, 1), tv = paramValue(def, 2), B = paramValue(def, 3);
  const double th = paramValue(def, 5);
  // The plain cross has no end plates: they count with thickness 0.
  const double W = plain ? 0 : paramValue(def, 4);
  const double tg = plain ? 0 : paramValue(def, 6);
  const double L1 = plain ? 0 : paramValue(def, 7);
  const double L2 = plain ? 0 : paramValue(def, 8);

  TSectionFileRec& rec = state.SectionFigures[0];
  if (plain) {
    setOutline(rec,
               mirroredHalf({{tv / 2, -H / 2},
                             {tv / 2, -th / 2},
                             {B / 2, -th / 2},
                             {B / 2, th / 2},
                             {tv / 2, th / 2},
                             {tv / 2, H / 2}},
                            mirroredInX),
               {0, 0});
  } else {
    const std::vector<SectionPoint> quarter{{W / 2, -H / 2},      {W / 2, -H / 2 + tg},     {tv / 2, -H / 2 + tg},
                                            {tv / 2, -th / 2},    {B / 2 - L2, -th / 2},    {B / 2 - L2, -L1 / 2},
                                            {B / 2, -L1 / 2}};
    setOutline(rec, mirroredHalf(mirroredHalf(quarter, mirroredInY), mirroredInX), {0, 0});
  }
  if (const EngineResult r = integrate(state, plain ? "Krzyż prosty" : "Krzyż złożony"); r.failed)
    return failedWith(r);

  TSectionPropsRec& p = state.CurrentProps;
  p.Jt = (B * th * th * th + H * tv * tv * tv + 4 * W * tg * tg * tg) / 30000;
  p.JtRefined = (rectT(B, th) + rectT(H, tv) + (plain ? 0 : 4 * rectT(W, tg))) / 10000;
  p.Avx = B * th / 100;
  p.Avy = H * tv / 100;
  p.Ivx = tv * H * H * H / 120000;
  p.Ivy = th * B * B * B / 120000;
  const Thicknesses plates = extremes({tv, th, tg});
  setTorsionModuli(p, plates.largest);
  finish(state, plates, true);
  if (plain) {
    addDimension(state, DimensionAlong::Vertical, 1, 6, -200, H);
    addDimension(state, DimensionAlong::Horizontal, 3, 10, 200, B);
    addDimension(state, DimensionAlong::Vertical, 3, 4, -15, th);
    addDimension(state, DimensionAlong::Horizontal, 1, 12, -15, tv);
  }
  return {.built = true};
}

}  // namespace tarvo::deded

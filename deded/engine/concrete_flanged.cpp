#include "deded/engine/concrete_flanged.h"

#include <vector>

#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/torsion.h"

namespace tarvo::deded {

namespace {

constexpr int kTeeTop = 3;
constexpr int kTeeBottom = 4;
constexpr int kHaunchedDoubleTee = 6;

double cmParam(const TSectionDefRec& def, int k) { return 10 * ParseReal(def.Params[static_cast<std::size_t>(k - 1)]); }

double rectangleTorsion(double p, double q) {
  double unusedWt = 0;
  return ComputeRectangleTorsion(unusedWt, p, q);
}

void addConcreteDimensions(SectionState& state, int shape, double H, double B, double Bg, double Bd, double hg,
                           double hd, double sg, double sd) {
  using enum DimensionAlong;
  state.SectionDimensions.clear();
  switch (shape) {
    case kTeeTop:
      addDimension(state, Vertical, 6, 1, 15, H);
      addDimension(state, Vertical, 7, 8, -15, hg);
      addDimension(state, Horizontal, 12, 1, 15, B);
      addDimension(state, Horizontal, 6, 7, -15, Bg);
      break;
    case kTeeBottom:
      addDimension(state, Vertical, 1, 6, 15, H);
      addDimension(state, Vertical, 11, 12, -15, hd);
      addDimension(state, Horizontal, 12, 1, 15, Bd);
      addDimension(state, Horizontal, 6, 7, -15, B);
      break;
    default:
      if (Bg > Bd)
        addDimension(state, Vertical, 6, 1, 15, H);
      else
        addDimension(state, Vertical, 1, 6, 15, H);
      addDimension(state, Vertical, 7, 8, -15, hg);
      addDimension(state, Vertical, 11, 12, -15, hd);
      addDimension(state, Horizontal, 3, 10, -15, B);
      addDimension(state, Horizontal, 6, 7, -15, Bg);
      addDimension(state, Horizontal, 1, 12, 15, Bd);
      if (shape == kHaunchedDoubleTee) {
        addDimension(state, Vertical, 8, 9, -15, sg);
        addDimension(state, Vertical, 11, 10, -15, sd);
      }
  }
}

}  // namespace

BuildResult BuildConcreteFlanged(const TSectionDefRec& def, SectionState& state, const BuildInputs&) {
  const double H = cmParam(def, 1), B = cmParam(def, 2), sg = cmParam(def, 3), sd = cmParam(def, 4);
  double Bg = cmParam(def, 5), Bd = cmParam(def, 6);
  const double hg = cmParam(def, 7), hd = cmParam(def, 8);
  if (Bg == 0) Bg = B;
  if (Bd == 0) Bd = B;

  // Flanges of zero height and haunches of zero size leave coinciding
  // vertices; the integration takes them as they are.
  std::vector<SectionPoint> v = {{Bd / 2, 0},          {Bd / 2, hd},     {B / 2, hd + sd},
                                 {B / 2, H - hg - sg}, {Bg / 2, H - hg}, {Bg / 2, H}};
  for (int k = 6; k >= 1; --k) v.push_back(mirroredInX(v[static_cast<std::size_t>(k - 1)]));
  TSectionFileRec& rec = state.SectionFigures[0];
  setOutline(rec, v, {0, hd / 2});

  TSectionPropsRec& p = state.CurrentProps;
  p.Name = "Żelbetowy";
  // A zero area is reported, and the values below are still written.
  const EngineResult integrated = ComputeFigureProperties(state, p);
  FindPlasticAxes(state, 0, 0, p);

  p.Avx = (Bg * hg + Bd * hd) / 100;
  p.Avy = H * B / 100;
  // The thin-strip rule l·t³/3 overrates these stocky parts (2.37 times for
  // a square web), and Jt is what the frame analysis takes: both torsion
  // values are the Saint-Venant sum of the three rectangles.
  p.JtRefined = (rectangleTorsion(hg, Bg) + rectangleTorsion(hd, Bd) + rectangleTorsion(B, H - hg - hd)) / 10000;
  p.Jt = p.JtRefined;
  p.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter] = 1;

  double tmax = B, tmin = B;
  for (double t : {hg, hd}) {
    if (t > tmax) tmax = t;
    if (t < tmin) tmin = t;
  }
  p.WtRefined = tmax > 0 ? p.JtRefined / (tmax / 10) : 0;
  p.Wt = p.WtRefined;
  rec.ThicknessG = tmax / 10;
  rec.ThicknessT = tmin / 10;
  storeProps(state);

  addConcreteDimensions(state, def.Family, H, B, Bg, Bd, hg, hd, sg, sd);
  state.SectionUnsaved = true;
  return {.built = true, .message = integrated.failed ? integrated.message : MessageId::None, .b = B, .h = H};
}

}  // namespace tarvo::deded

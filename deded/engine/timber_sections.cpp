#include "deded/engine/timber_sections.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "common/core/timber_classes.h"
#include "deded/engine/contour_builder.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/plain_shapes.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/torsion.h"

namespace tarvo::deded {

namespace {

// The numbers of names are written with about four significant digits.
std::string numberText(double value) { return FormatValue(kAutomaticDecimals, "", value); }

std::string typed(const TSectionDefRec& def, int k) {
  std::string text = def.Params[static_cast<std::size_t>(k - 1)];
  StripUnitSuffix(text);
  return text;
}

// Half of a total width of two equal boards, as the text a board is built
// from: the half is the rounded one, and so are the boards.
std::string halfWidthText(const TSectionDefRec& def, int k) {
  return firstCharacters(numberText(ParseReal(typed(def, k)) / 2), TSectionDefRec::kParamLength);
}

struct Board {
  double h = 0, b = 0;  // mm as built
};

// Builds one board of the given height and width texts into record 0 and
// copies it into the figure records listed.
Board buildBoard(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs, const std::string& height,
                 const std::string& width, std::initializer_list<int> figures) {
  TSectionDefRec board = def;
  board.Params[0] = height;
  board.Params[1] = width;
  const BuildResult built = BuildRectangle(board, state, inputs);
  for (int f : figures) state.SectionFigures[static_cast<std::size_t>(f)] = state.SectionFigures[0];
  return {built.h, built.b};
}

void startFigures(SectionState& state, int count) {
  state.FigureCount = count;
  state.SectionFigures.resize(static_cast<std::size_t>(count) + 1);
}

void moveFigure(SectionState& state, int figure, double dx, double dy) {
  if (dx != 0 || dy != 0) TransformFigure(state, figure, {.dx = dx, .dy = dy});
}

std::string param(const TSectionDefRec& def, int k) { return def.Params[static_cast<std::size_t>(k - 1)]; }

// The code rule of a board, h and b in mm: the long side times the cube of
// the short one over 3 (cm⁴), its modulus the long side times the square of
// the short one over 3 (cm³). A board's own Jt is Saint-Venant's where it is
// stocky, so a section's code value is summed from these, not from it.
double codeTorsion(double h, double b) { return std::max(h, b) * std::pow(std::min(h, b), 3) / 30000; }
double codeTorsionModulus(double h, double b) { return std::max(h, b) * std::pow(std::min(h, b), 2) / 3000; }

BuildResult finishJointed(SectionState& state, const BuildInputs& inputs, const std::string& name) {
  state.CurrentProps.Name = sectionName(name);
  ComputeJointedTimberSection(state, inputs, state.CurrentProps);
  storeProps(state);
  return {.built = true};
}

BuildResult buildBoardSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs, int n) {
  startFigures(state, n);
  std::initializer_list<int> all[] = {{1, 2}, {1, 2, 3}, {1, 2, 3, 4}};
  const Board board = buildBoard(def, state, inputs, param(def, 1), param(def, 2), all[n - 2]);
  const TSectionPropsRec one = state.CurrentProps;
  const double d = 10 * ParseReal(typed(def, 9)) + board.b;
  if (n == 2) {
    moveFigure(state, 1, -d / 2, 0);
    moveFigure(state, 2, d / 2, 0);
  } else if (n == 3) {
    moveFigure(state, 1, -d, 0);
    moveFigure(state, 2, d, 0);
  } else {
    for (int f = 1; f <= 4; ++f) moveFigure(state, f, (f - 2.5) * d, 0);
  }

  TSectionPropsRec& p = state.CurrentProps;
  p.Name = sectionName(std::to_string(n) + "-" + numberText(board.h / 10) + "x" + numberText(board.b / 10));
  SumComposite(state, RightAngle::Swap, p);
  FindPlasticAxes(state, 1, state.FigureCount, p);
  // Loose boards: no joint couples them, so shear and torsion are the
  // boards' own, summed (the code rule's and Saint-Venant's alike), and there
  // is no plastic or buckling value of the set.
  p.Avx = one.A;
  p.Avy = n * one.A;
  p.Jt = n * codeTorsion(board.h, board.b);
  p.Wt = n * codeTorsionModulus(board.h, board.b);
  p.JtRefined = n * one.JtRefined;
  p.WtRefined = n * one.WtRefined;
  p.Wplx = p.Wply = p.Ivx = p.Ivy = 0;
  storeProps(state);
  return {.built = true};
}

constexpr int kTee = 2, kIBeam3 = 3, kIBeam5 = 4, kBox = 5, kBox2 = 6;

struct Part {
  int figure = 0;
  int multiplicity = 0;  // equal boards forming the part; 0 none
  int classNumber = 1;
  TimberClass timber{};
  double A = 0, J1 = 0, J2 = 0;          // cm², cm⁴ of one board
  double Jt = 0;                         // cm⁴, the code rule
  double JtRefined = 0, WtRefined = 0;   // cm⁴, cm³, Saint-Venant's
  double h = 0, b = 0;                   // mm
};

Part readPart(const SectionState& state, int figure, int multiplicity, int classNumber) {
  Part part{.figure = figure, .multiplicity = multiplicity};
  part.classNumber = timberClassOfNumber(classNumber) ? classNumber : 1;
  part.timber = *timberClassOfNumber(part.classNumber);
  if (multiplicity == 0 || figure >= static_cast<int>(state.SectionFigures.size())) return part;
  const TSectionPropsRec& p = state.SectionFigures[static_cast<std::size_t>(figure)].Props;
  part.A = p.A, part.J1 = p.J1, part.J2 = p.J2;
  part.h = p.Dim[0], part.b = p.Dim[3];
  part.Jt = codeTorsion(part.h, part.b);
  part.JtRefined = p.JtRefined, part.WtRefined = p.WtRefined;
  return part;
}

// The joint factor of a flange part fastened to the web. A zero beam
// length or fastener diameter is taken as a joint without stiffness (the
// limit of an infinite eta): the flange does not act with the web.
double jointFactor(const Part& part, const Part& web, double diameter, double spacing, bool predrilled,
                   double beamLength, bool halved) {
  const double rhoM = std::sqrt(static_cast<double>(part.timber.densityK * web.timber.densityK));
  const double kSer =
      predrilled ? std::pow(rhoM, 1.5) * diameter / 20 : std::pow(rhoM, 1.5) * std::pow(diameter, 0.8) / 25;
  const double kU = 2 * kSer / 3;
  const double denominator = beamLength * beamLength * kU;
  if (denominator == 0) return 0;
  double eta = std::numbers::pi * std::numbers::pi * 0.1 * part.A * part.timber.e005 * spacing / denominator;
  if (halved) eta /= 2;
  return 1 / (1 + eta);
}

// Boards typed with a zero size leave nothing to divide by; their values
// are 0 rather than a NaN the section file would refuse.
double ratio(double numerator, double denominator) { return denominator == 0 ? 0 : numerator / denominator; }

}  // namespace

BuildResult BuildTimberTee(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  startFigures(state, 2);
  const Board flange = buildBoard(def, state, inputs, param(def, 1), param(def, 2), {1});
  const Board web = buildBoard(def, state, inputs, param(def, 3), param(def, 4), {2});
  moveFigure(state, 1, 0, (flange.h + web.h) / 2);
  std::string name = "T";
  name += typed(def, 2) + "x" + typed(def, 1) + "/" + typed(def, 4) + "x" + typed(def, 3);
  return finishJointed(state, inputs, name);
}

BuildResult BuildTimberIBeam3(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  startFigures(state, 3);
  const Board top = buildBoard(def, state, inputs, param(def, 1), param(def, 2), {1});
  const Board web = buildBoard(def, state, inputs, param(def, 3), param(def, 4), {2});
  const Board bottom = buildBoard(def, state, inputs, param(def, 8), param(def, 6), {3});
  moveFigure(state, 1, 0, (top.h + web.h) / 2);
  moveFigure(state, 3, 0, -(web.h + bottom.h) / 2);
  return finishJointed(state, inputs,
                       "2T3-" + numberText((top.h + web.h + bottom.h) / 10) + "x" + numberText(top.b / 10) + "/" +
                           numberText(bottom.b / 10));
}

BuildResult BuildTimberIBeam5(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  startFigures(state, 5);
  const Board top = buildBoard(def, state, inputs, param(def, 1), halfWidthText(def, 2), {1, 2});
  const Board web = buildBoard(def, state, inputs, param(def, 3), param(def, 4), {3});
  const Board bottom = buildBoard(def, state, inputs, param(def, 8), halfWidthText(def, 6), {4, 5});
  const double w1 = top.b, w3 = bottom.b, b2 = web.b;
  moveFigure(state, 1, -(w1 + b2) / 2, (web.h - top.h) / 2);
  moveFigure(state, 2, (w1 + b2) / 2, (web.h - top.h) / 2);
  moveFigure(state, 4, -(b2 + w3) / 2, -(web.h - bottom.h) / 2);
  moveFigure(state, 5, (b2 + w3) / 2, -(web.h - bottom.h) / 2);
  return finishJointed(
      state, inputs,
      "2T5-" + numberText(web.h / 10) + "x" + numberText((2 * w1 + b2) / 10) + "/" + numberText((2 * w3 + b2) / 10));
}

BuildResult BuildTimberBox(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  startFigures(state, 4);
  const Board top = buildBoard(def, state, inputs, param(def, 1), param(def, 2), {1});
  const Board web = buildBoard(def, state, inputs, param(def, 3), halfWidthText(def, 4), {2, 3});
  const Board bottom = buildBoard(def, state, inputs, param(def, 8), param(def, 6), {4});
  const double spacing = 10 * ParseReal(typed(def, 9));
  state.SectionFigures[2].Props.Dim[1] = spacing;
  moveFigure(state, 1, 0, (web.h + top.h) / 2);
  moveFigure(state, 2, -(spacing + web.b) / 2, 0);
  moveFigure(state, 3, (spacing + web.b) / 2, 0);
  moveFigure(state, 4, 0, -(web.h + bottom.h) / 2);
  return finishJointed(state, inputs,
                       "SkD" + numberText((top.h + web.h + bottom.h) / 10) + "x" + numberText(top.b / 10) + "/" +
                           numberText(bottom.b / 10));
}

BuildResult BuildTimberBox2(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  startFigures(state, 4);
  const Board top = buildBoard(def, state, inputs, param(def, 1), param(def, 2), {1});
  const Board web = buildBoard(def, state, inputs, param(def, 3), halfWidthText(def, 4), {2, 3});
  const Board bottom = buildBoard(def, state, inputs, param(def, 8), param(def, 6), {4});
  moveFigure(state, 1, 0, (web.h - top.h) / 2);
  moveFigure(state, 2, -(top.b + web.b) / 2, 0);
  moveFigure(state, 3, (top.b + web.b) / 2, 0);
  moveFigure(state, 4, 0, -(web.h - bottom.h) / 2);
  // Named like kind 5, with the sum of the three heights, though the
  // overall height is the webs'.
  return finishJointed(state, inputs,
                       "SkD" + numberText((top.h + web.h + bottom.h) / 10) + "x" + numberText(top.b / 10) + "/" +
                           numberText(top.b / 10));
}

BuildResult BuildTimberDouble(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildBoardSet(def, state, inputs, 2);
}
BuildResult BuildTimberTriple(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildBoardSet(def, state, inputs, 3);
}
BuildResult BuildTimberQuadruple(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) {
  return buildBoardSet(def, state, inputs, 4);
}

void ComputeJointedTimberSection(const SectionState& state, const BuildInputs& inputs, TSectionPropsRec& props) {
  const int kind = state.SectionFigures[0].Family;
  if (kind < kTee || kind > kBox2) return;
  const bool flush = kind == kIBeam5 || kind == kBox2;  // flanges flush with the web's faces
  const bool twoWebs = kind == kBox || kind == kBox2;
  const auto& classes = inputs.timberClasses;
  const Part w = readPart(state, kind == kIBeam5 ? 3 : 2, twoWebs ? 2 : 1, classes[1]);
  const Part t = readPart(state, 1, kind == kIBeam5 ? 2 : 1, classes[0]);
  const Part b = readPart(state,
                          kind == kIBeam5   ? 4
                          : kind == kIBeam3 ? 3
                                            : 4,
                          kind == kTee      ? 0
                          : kind == kIBeam5 ? 2
                                            : 1,
                          classes[2]);

  double gt = 1, gb = 1;
  const auto& f = inputs.fasteners;
  if (f.mechanical) {
    const bool halved = kind >= kIBeam5;
    gt = jointFactor(t, w, f.diameters[0], f.spacings[0], f.predrilled[0], f.beamLength, halved);
    if (kind != kTee) gb = jointFactor(b, w, f.diameters[1], f.spacings[1], f.predrilled[1], f.beamLength, halved);
  }

  const double nt = t.timber.eMean / w.timber.eMean, nb = b.timber.eMean / w.timber.eMean;
  const double mt = t.multiplicity, mw = w.multiplicity, mb = b.multiplicity;
  const double dt = flush ? (w.h - t.h) / 2 : (t.h + w.h) / 2;
  const double db = flush ? (w.h - b.h) / 2 : (w.h + b.h) / 2;

  const double Et = t.timber.eMean, Ew = w.timber.eMean, Eb = b.timber.eMean;
  double a2 =
      ratio(mt * gt * Et * t.A * dt - mb * gb * Eb * b.A * db, mt * gt * Et * t.A + mw * Ew * w.A + mb * gb * Eb * b.A);
  props.Yc = a2;
  a2 /= 10;
  const double at = dt / 10 - a2, ab = db / 10 + a2;

  props.A = mt * nt * t.A + mw * w.A + mb * nb * b.A;
  props.Avx = mt * nt * t.A + mb * nb * b.A;
  props.Avy = mw * w.A;
  props.J1 =
      mt * nt * (gt * t.A * at * at + t.J1) + mw * (w.A * a2 * a2 + w.J1) + mb * nb * (gb * b.A * ab * ab + b.J1);
  props.Wcx = ratio(props.J1, t.h / 20 + at);
  props.Wtx = kind == kTee ? ratio(props.J1, w.h / 20 + a2) : ratio(props.J1, b.h / 20 + ab);

  switch (kind) {
    case kTee:
      props.J2 = nt * t.J2 + w.J2;
      break;
    case kIBeam3:
      props.J2 = nt * t.J2 + w.J2 + nb * b.J2;
      break;
    case kIBeam5: {
      const double et = (w.b + t.b) / 20, eb = (w.b + b.b) / 20;
      props.J2 = 2 * nt * (gt * t.A * et * et + t.J2) + w.J2 + 2 * nb * (gb * b.A * eb * eb + b.J2);
      break;
    }
    default: {
      const double spacing = state.SectionFigures[2].Props.Dim[1];
      const double e = kind == kBox ? (spacing + w.b) / 20 : (t.b + w.b) / 20;
      props.J2 = nt * t.J2 + 2 * ((gt + gb) / 2 * w.A * e * e + w.J2) + nb * b.J2;
    }
  }
  double arm = t.b;  // mm, the outer fibre about the vertical axis
  if (kind == kIBeam3 || kind == kIBeam5) arm = t.b > b.b ? t.b : b.b;
  if (kind == kBox2) arm = t.b + w.b;
  props.Wcy = props.Wty = ratio(20 * props.J2, arm);

  // Torsion twice over, each value the whole section's: the code rule's
  // (shown as "(PN)") and Saint-Venant's of the same boards.
  double webCode = w.Jt, webRefined = w.JtRefined, webModulus = w.WtRefined;
  if (twoWebs) {
    // The two webs twist as one web of twice the width.
    webCode = codeTorsion(w.h, 2 * w.b);
    webRefined = ComputeRectangleTorsion(webModulus, w.h, 2 * w.b) / 10000;
  }
  props.Jt = mt * nt * t.Jt + webCode + mb * nb * b.Jt;
  props.JtRefined = mt * nt * t.JtRefined + webRefined + mb * nb * b.JtRefined;
  double thickest = t.h;
  if (w.b > thickest) thickest = w.b;
  if (kind != kTee && b.h > thickest) thickest = b.h;
  props.Wt = ratio(10 * props.Jt, thickest);
  // Each board takes its share of the twist by its stiffness; the section's
  // modulus is the one whose board is stressed first.
  double leastModulusRatio = ratio(webModulus, webRefined);
  for (const Part* part : {&t, &b}) {
    if (part->multiplicity == 0 || part->JtRefined <= 0) continue;
    leastModulusRatio = std::min(leastModulusRatio, part->WtRefined / part->JtRefined);
  }
  props.WtRefined = props.JtRefined * leastModulusRatio;
  props.Wplx = props.Wply = props.Ivx = props.Ivy = 0;

  const bool oneClass = t.classNumber == w.classNumber && (kind == kTee || t.classNumber == b.classNumber);
  if (!oneClass)
    props.AuxValue =
        (mt * t.timber.densityK * t.A + mw * w.timber.densityK * w.A + mb * b.timber.densityK * b.A) / 10000;
}

}  // namespace tarvo::deded

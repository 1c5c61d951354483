/*
 * Builds the texts around a results picture and draws them, together with the axes triad, the
 * displacement title and the second order note. Making the title block's texts is kept apart from
 * placing them: titleBlockTexts reads the state and the output settings, and DrawTitleBlock
 * measures the finished strings and sets them along the edges. The drawing functions set their
 * style before they measure, because text widths and line heights depend on the current font.
 * Variant numbers count from 1 throughout, and 0 stands for an envelope.
 */
#include "postra/picture/title_block.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/core/number_format.h"
#include "common/picture/view_math.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/draw_primitives.h"

namespace tarvo {

namespace {

std::string number(const ResultsState& s, double value) { return variableText(s, value); }

// Takes a number counted from 1. A number below 1 or past the end gives 0.0 instead of reading
// outside the list, so a variant without factors is written as x0 and not refused.
double at(const std::vector<double>& values, std::int32_t n) {
  return n >= 1 && static_cast<std::size_t>(n) <= values.size() ? values[static_cast<std::size_t>(n - 1)] : 0.0;
}

std::string variantLine(const ResultsDrawContext& c, std::int32_t n) {
  const ResultsState& s = c.state;
  const std::int32_t base = s.JobHeader.schemeCount;
  std::string line = c.label("Wariant", ": ") + std::to_string(n);
  // Variants above schemeCount are added ones and also show their own number: with 7 base
  // variants, 9 becomes 9/2.
  if (n > base) line += "/" + std::to_string(n - base);
  line += " (";
  if (s.options.designValues) {
    const double plus = at(s.variants.PlusFactors, n), minus = at(s.variants.MinusFactors, n);
    line += "x" + number(s, plus);
    // Equal factors are written once: 1.35 and 1.35 give x1.35, while 1.2 and 0.9 give x1.2/0.9.
    if (plus != minus) line += "/" + number(s, minus);
    line += " - ";
  }
  const auto& names = s.variants.VariantNames;
  // With no name for this number the brackets are still closed, and nothing stands where the name
  // would be.
  if (n >= 1 && static_cast<std::size_t>(n) <= names.size()) line += names[static_cast<std::size_t>(n - 1)];
  return line + ")";
}

// A mode shape's figures; without them (no .ITD line, or no positive
// frequency) the frequency and the period are "-".
std::string modeShapeLine(const ResultsDrawContext& c, std::int32_t n) {
  const ResultsState& s = c.state;
  const auto& mode = s.drawing.modeShape;
  std::string f = "-", t = "-", b = "-";
  if (mode) {
    // The accuracy does not depend on the frequency, so it is written even when the other two
    // figures stay "-".
    b = number(s, mode->accuracy);
    if (mode->omega > 0) {
      // omega is an angular frequency: f = omega / 2 pi and T = 2 pi / omega. The check above
      // keeps zero out of the second division.
      const long double twoPi = 2 * std::numbers::pi_v<long double>;
      f = number(s, static_cast<double>(mode->omega / twoPi));
      t = number(s, static_cast<double>(twoPi / mode->omega));
    }
  }
  return c.label("Częstość", ": ") + std::to_string(n) + " (f=" + f + "Hz; T=" + t + "sek; B=" + b + "%)";
}

// Names the quantity the envelope is led by, with a space in front so that it can follow
// "Obwiednia" directly. The modes are tried in the order deflections, forces, reactions, and the
// first one set decides. A lead out of range, or no mode at all, gives an empty string and the
// line simply goes on without it.
std::string envelopeLead(const ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const TJobHeaderRec& h = s.JobHeader;
  const bool space = c.kind() == ModelKind::SpaceFrame || c.kind() == ModelKind::Solid;
  if (s.modes.DeflectionMode) {
    static constexpr const char* kLead[] = {"fX", "fY", "fZ"};
    const int k = h.displacementEnvelopeLead;
    return k >= 1 && k <= 3 ? " " + c.label("wg", " ") + kLead[k - 1] : std::string();
  }
  if (s.modes.ForceMode) {
    const int k = h.forceEnvelopeLead;
    // Leads 2 and 3 are both T and leads 5 and 6 both Mg unless the model is a space frame or a
    // solid, where the axis is named: lead 2 is T for a plane frame but Ty for a space frame.
    const char* lead[] = {"N", space ? "Ty" : "T", space ? "Tz" : "T", "Ms", space ? "My" : "Mg", space ? "Mz" : "Mg"};
    return k >= 1 && k <= 6 ? " " + c.label("wg", " ") + lead[k - 1] : std::string();
  }
  if (s.modes.ReactionMode) {
    const int k = h.reactionEnvelopeLead;
    static constexpr const char* kForces[] = {"RX", "RY", "RZ"};
    static constexpr const char* kMoments[] = {"MuX", "MuY", "MuZ"};
    if (k < 1 || k > 3) return {};
    return " " + c.label("wg", " ") + (s.options.reactionForces ? kForces[k - 1] : kMoments[k - 1]);
  }
  return {};
}

// The closing bracket comes with the last label, so exactly one of the two mode texts must end the
// line. An extent other than maximum or minimum adds nothing.
std::string envelopeLine(const ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  std::string line = c.label("Obwiednia") + envelopeLead(c) + " - ";
  line += s.options.envelopeRule == EnvelopeRule::Summation ? c.label("przez sumowanie") : c.label("Wybór ze stałych");
  line += " (";
  if (s.options.envelopeExtent == EnvelopeExtent::OnlyMaximum) line += c.label("Max", " - ");
  else if (s.options.envelopeExtent == EnvelopeExtent::OnlyMinimum) line += c.label("Min", " - ");
  line += s.options.envelopeMode == EnvelopeMode::Characteristic ? c.label("Charakterystyczne", ")")
                                                                 : c.label("Obliczeniowe", ")");
  return line;
}

std::string productLine(ModelKind kind) {
  switch (kind) {
    case ModelKind::Axisymmetric: return " (Tarvo Kappa)";
    case ModelKind::Disc: return " (Tarvo Vavavi)";
    case ModelKind::Plate: return " (Tarvo Zidavu)";
    case ModelKind::Solid: return " (Tarvo Solidus)";
    // Kinds 1 to 6 that have no case of their own share one product. A number outside that range
    // falls back to the same text as a solid.
    default: return static_cast<int>(kind) >= 1 && static_cast<int>(kind) <= 6 ? " (Tarvo Vodeza)" : " (Tarvo Solidus)";
  }
}

}  // namespace

// The date is written unless drawingsWithoutDate is set, and it is taken from the output settings,
// not from the clock.
std::string titleBlockJobLine(const ResultsDrawContext& c) {
  std::string line;
  if (c.state.JobHeader.drawingsWithoutDate == 0) line = "(" + c.output.date + ") ";
  return line + c.label("Zadanie", ": ") + c.state.JobPath.string();
}

TitleBlockTexts titleBlockTexts(const ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const TJobHeaderRec& h = s.JobHeader;
  TitleBlockTexts t;
  // The envelope is tested before dynamics, so number 0 gives an envelope line even in a dynamic
  // state.
  const std::int32_t n = s.variants.CurrentVariant[0];
  if (n == 0) t.first = envelopeLine(c);
  else if (!s.dynamics) t.first = variantLine(c, n);
  else t.first = modeShapeLine(c, n);
  t.first += "  ";
  // With a single combination set there is nothing to tell apart, so t.set stays empty and
  // DrawTitleBlock leaves it out.
  if (h.highestCombinationSet > 1)
    t.set = h.currentCombinationSet == 0
                ? c.label("Bazowy zestaw atrybutów", "  ")
                : c.label("Zestaw atrybutów nr", ": ") + std::to_string(h.currentCombinationSet) + "  ";
  // A scale has a meaning only on paper and in a projection; with viewProjection 0, an axonometric
  // view, the text stays empty.
  if (c.onPaper() && h.viewProjection > 0) t.scale = c.label("Skala", " 1:") + std::to_string(c.output.PrintScale);
  t.job = titleBlockJobLine(c);
  t.product = productLine(c.kind());
  t.caption = c.output.figureCaption;
  return t;
}

void DrawTitleBlock(ResultsDrawContext& c) {
  if (!c.offScreen()) return;
  // Must come before lineHeight and the textWidth calls below, which measure with the font set
  // here.
  SetDrawStyle(c, 1, c.colours.highlight, PenStyle::Solid, 8, c.colours.model, {}, c.colours.background,
               BrushStyle::Solid);
  const TitleBlockTexts t = titleBlockTexts(c);
  const int left = c.left(), top = c.top(), right = c.left() + c.width, bottom = c.top() + c.height;
  const int one = lineHeight(c);
  const int margin = roundToScreen(c.output.PixelsPerMm);
  // Lines at the right edge are placed by subtracting their measured width, so a longer text grows
  // to the left.
  c.canvas.text(right - c.canvas.textWidth(t.first) - 5, top + 3, t.first);
  if (!t.set.empty()) c.canvas.text(right - c.canvas.textWidth(t.set) - 5, top + 3 + one, t.set);
  if (!t.scale.empty()) c.canvas.text(right - c.canvas.textWidth(t.scale + "  "), top + 3 + one, t.scale);
  // The job and product lines share this height, a little over one line above the bottom edge; the
  // margin beside them is one millimetre in pixels.
  const int y = bottom - roundToScreen(1.1 * one);
  c.canvas.text(left + margin, y, t.job);
  c.canvas.text(right - c.canvas.textWidth(t.product) - margin, y, t.product);
  if (!t.caption.empty())
    c.canvas.text(left + c.width / 2 - c.canvas.textWidth(t.caption) / 2, bottom - 2 * one, t.caption);
}

namespace {

// The triad's centre stands `inset` from the picture's bottom right corner;
// its arrows are `length` long.
struct TriadPlace {
  int inset = 0, length = 0;
};
TriadPlace triadPlace(const ResultsDrawContext& c) {
  const double ppm = c.output.PixelsPerMm;
  // On paper the sizes are millimetres, 10 and 6.5, turned into pixels; elsewhere they are fixed
  // at 50 and 28 pixels.
  return {c.onPaper() ? roundToScreen(10 * ppm) : 50, c.onPaper() ? roundToScreen(6.5 * ppm) : 28};
}

}  // namespace

// The square the triad can cover whichever way its arrows point, with room for a letter past each
// tip. It uses the same triadPlace as the drawing, so the two stay in step. Off paper with a
// letter 10 pixels in size, it reaches 28 + 14 = 42 pixels each way from the centre.
ScreenRect axesTriadBox(const ResultsDrawContext& c) {
  const TriadPlace t = triadPlace(c);
  const int x = c.left() + c.width - t.inset, y = c.top() + c.height - t.inset;
  const int letter = std::max(c.canvas.textWidth("Z"), c.canvas.textHeight("Z")) + 4;
  return {x - t.length - letter, y - t.length - letter, x + t.length + letter, y + t.length + letter};
}

void DrawAxesTriad(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
               BrushStyle::Solid);
  const TriadPlace t = triadPlace(c);
  const int d = t.inset, length = t.length;
  const Mat3 m = viewMatrixOf(s.JobHeader);
  const char* names[] = {c.kind() == ModelKind::Axisymmetric ? "R" : "X", "Y", "Z"};
  // Column k of the view matrix gives the direction of axis k in the picture, and its first two
  // rows are the parts seen on the plane. Each arrow starts again from the same centre.
  for (int k = 0; k < 3; ++k) {
    int x = c.left() + c.width - d, y = c.top() + c.height - d;
    DrawArrow(c, x, y, length, m(0, k), m(1, k), 0, names[k], {true, false, false});
  }
}

void DrawDisplacementTitle(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.model, {}, c.colours.background,
               BrushStyle::Solid);
  std::string text = s.dynamics ? c.label("Składowe", ": ") : c.label("Przemieszczenia", ": ");
  const ModelKind kind = c.kind();
  const char* names[] = {kind == ModelKind::Axisymmetric ? "R" : "X", "Y", "Z"};
  std::size_t count = 0;
  switch (kind) {
    case ModelKind::SpaceTruss:
    case ModelKind::SpaceFrame: count = 3; break;
    case ModelKind::Grillage:
    case ModelKind::Plate: break;
    case ModelKind::Solid: break;
    default: count = 2;
  }
  if (kind == ModelKind::Grillage || kind == ModelKind::Plate) text += "Z";
  std::size_t taken = 0;
  // count limits how many ticked components are written, not which places are looked at: with
  // count 2 and the mask X, no Y, Z, the title reads XZ.
  for (std::size_t k = 0; k < 3 && taken < count; ++k)
    if (s.modes.DeflectionComponentMask[k]) text += names[k], ++taken;
  const TJobHeaderRec& h = s.JobHeader;
  if (!s.dynamics && h.materialCount > 0 && (h.sectionCount > 0 || h.plateThicknessCount > 0) &&
      ticked(s, ResultMenu::Deflections, ModeItem::Widok))
    text += "  -  " + c.label("Skala", ": ") + std::to_string(std::lround(s.DeflectionScale * 1000)) + "x";
  const std::int32_t v = s.variants.CurrentVariant[0];
  // The error belongs to a base variant: an envelope, numbered 0, and the added variants above
  // schemeCount go without it.
  if (!s.dynamics && v >= 1 && v <= h.schemeCount && s.DeflectionScale != 0 && !s.drawing.iterationError.empty())
    text += "  -  " + c.label("Błąd", ": ") + s.drawing.iterationError + "%";
  c.canvas.text(c.left() + 3, c.top() + 3, text);
}

bool secondOrderNoteShown(const ResultsState& s) { return s.JobHeader.analysisKind == 2 && !s.dynamics; }

// Sets the draw style as well as measuring, since the width holds only for that font.
// DrawSecondOrderNote sets no style itself and relies on this call, and any other caller finds its
// own style replaced afterwards.
int secondOrderNoteLeft(ResultsDrawContext& c) {
  SetDrawStyle(c, 1, c.colours.highlight, PenStyle::Solid, 8, c.colours.highlight, {true}, c.colours.background,
               BrushStyle::Solid);
  return c.left() + c.width - c.canvas.textWidth(c.label("Teoria II-go rzędu")) - 3;
}

void DrawSecondOrderNote(ResultsDrawContext& c) {
  const int left = secondOrderNoteLeft(c);
  c.canvas.text(left, c.top() + 3, c.label("Teoria II-go rzędu"));
}

}  // namespace tarvo

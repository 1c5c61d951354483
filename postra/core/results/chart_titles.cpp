/*
 * Builds the Polish captions, units, status text and pick lists of a chart from the results state,
 * which it only reads. Three small predicates decide which quantity is charted: a nonzero
 * InfluenceLineMode settles it alone, and the mode flags count only when it is 0. The component
 * list and the titles both ask about displacements before reactions, so they agree when several
 * flags are set. List items carry component codes counted from 1, and the titles look up their
 * name tables with the code less one.
 */
#include "postra/core/results/chart_titles.h"

#include <algorithm>

#include "postra/core/results/chart_data.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

// With InfluenceLineMode 7 this is false even while DeflectionMode is set, because the flag is
// read only at mode 0.
bool displacementChart(const ResultsState& s) {
  const int mode = s.later.InfluenceLineMode;
  return mode == kInfluenceDisplacements || (mode == 0 && s.modes.DeflectionMode);
}
bool reactionChart(const ResultsState& s) {
  const int mode = s.later.InfluenceLineMode;
  return mode == kInfluenceReactions || (mode == 0 && s.modes.ReactionMode);
}
bool subgradeChart(const ResultsState& s) {
  const int mode = s.later.InfluenceLineMode;
  // Deflections and reactions outrank the subgrade flag inside this test, so its answer does not
  // depend on the caller having asked the other two first.
  return mode == kInfluenceSubgrade || (mode == 0 && !s.modes.DeflectionMode && !s.modes.ReactionMode &&
                                        s.modes.SubgradeMode);
}

// Codes are not renumbered per model: a plate's first item is Z with code 3. Callers must
// therefore take the code from the item, not from its place in the list.
std::vector<ChartComponentItem> displacementItems(const ResultsState& s) {
  const ModelKind k = s.JobHeader.kind();
  const bool statics = !s.dynamics;
  const bool influence = s.later.InfluenceLineMode > 0;
  std::vector<ChartComponentItem> out;
  if (k == ModelKind::Grillage || k == ModelKind::Plate) {
    out = {{"- Z -", 3}};
    if (statics) out.insert(out.end(), {{"- Xx -", 4}, {"- Yy -", 5}});
  } else if (k == ModelKind::Axisymmetric) {
    out = {{"- R -", 1}, {"- Y -", 2}};
  } else if (liesInXZ(k)) {
    out = {{"- X -", 1}, {"- Z -", 3}};
  } else if (k == ModelKind::StraightBeam || k == ModelKind::Disc) {
    out = {{"- X -", 1}, {"- Y -", 2}};
  } else {
    out = {{"- X -", 1}, {"- Y -", 2}, {"- Z -", 3}};
    // Mode shapes offer translations only, and the joints of a space truss carry no rotations, so
    // the codes 4 to 6 are added just for the remaining static cases.
    if (statics && k != ModelKind::SpaceTruss) out.insert(out.end(), {{"- Xx -", 4}, {"- Yy -", 5}, {"- Zz -", 6}});
  }
  // "Moduł" has no influence line.
  if (statics && !influence) out.push_back({"Moduł", 7});
  return out;
}

// The codes have gaps for plane models: a plane frame offers 1, 2 and 6, so Mg has the same code
// there as in a grillage.
std::vector<ChartComponentItem> barForceItems(ModelKind k) {
  if (k == ModelKind::PlaneTruss || k == ModelKind::SpaceTruss) return {{"- N -", 1}};
  if (k == ModelKind::StraightBeam || k == ModelKind::PlaneFrame) return {{"- N -", 1}, {"- T -", 2}, {"- Mg -", 6}};
  if (k == ModelKind::Grillage) return {{"- T -", 2}, {"- Ms -", 4}, {"- Mg -", 6}};
  return {{"- N -", 1}, {"- Ty -", 2}, {"- Tz -", 3}, {"- Ms -", 4}, {"- My -", 5}, {"- Mz -", 6}};
}

}  // namespace

std::vector<ChartComponentItem> chartComponentItems(const ResultsState& state) {
  if (state.later.InfluenceLineMode == kInfluenceBarForces) return barForceItems(state.JobHeader.kind());
  if (displacementChart(state)) return displacementItems(state);
  if (reactionChart(state)) {
    static const char* const kNames[] = {"- RX -", "- RY -", "- RZ -", "- MuX -", "- MuY -", "- MuZ -"};
    std::vector<ChartComponentItem> out;
    // The mask counts from 0 and the codes from 1: if only its third entry is set, the list is the
    // single item "- RZ -" with code 3. With no entry set the list is empty.
    for (int c = 0; c < 6; ++c)
      if (state.model.FixedComponentMask[static_cast<std::size_t>(c)] != 0) out.push_back({kNames[c], c + 1});
    return out;
  }
  if (subgradeChart(state)) {
    const ModelKind k = state.JobHeader.kind();
    const bool vertical = k == ModelKind::Grillage || k == ModelKind::Plate || k == ModelKind::Solid;
    std::vector<ChartComponentItem> out;
    if (state.options.tangentialSubgrade) out = {{"Stycz.X", 1}, {"Stycz.Y", 2}, {"Styczne", 1}};
    out.push_back({"Odpór", vertical ? 3 : 2});
    return out;
  }
  return {};
}

// Works on its own copy of the text. Each pass erases the first dash still left, so a third dash
// would stay, and a caption without dashes such as "Stycz.X" comes back unchanged.
std::string StripComponentName(std::string text) {
  for (int i = 0; i < 2; ++i)
    if (const auto p = text.find('-'); p != std::string::npos) text.erase(p, 1);
  std::erase(text, ' ');
  return text;
}

std::vector<std::string> chartVariantItems(const ResultsState& state) {
  std::vector<std::string> out;
  if (state.dynamics) {
    for (int f = 1; f <= state.JobHeader.frequencyCount; ++f) out.push_back("Częstość " + std::to_string(f));
    return out;
  }
  // The order matches the envelope constants: place in the list less 2 gives kEnvelopeMaximum,
  // kEnvelopeMinimum and kEnvelopeBoth. In the variant list below, the first place is variant 1
  // instead.
  if (state.variants.CurrentVariant[0] <= 0) return {"Max", "Min", "Razem"};
  const std::int32_t schemes = state.schemeCount();
  for (std::int32_t v = 1; v <= state.variantCount(); ++v) {
    std::string item = std::to_string(v);
    // Variants past the schemes also show their own count: with 3 schemes, variant 5 becomes
    // "5/2." followed by its name. A variant without a stored name ends at the dot.
    if (v > schemes) item += "/" + std::to_string(v - schemes);
    const auto i = static_cast<std::size_t>(v - 1);
    item += "." + (i < state.variants.VariantNames.size() ? state.variants.VariantNames[i] : std::string());
    out.push_back(item);
  }
  return out;
}

ChartTitles SetChartTitles(const ResultsState& state) {
  ChartTitles t;
  const ChartState& chart = state.later.chart;
  const int c = chart.ChartComponent;
  const int mode = state.later.InfluenceLineMode;
  // Both conditions are needed: several curves may also stand for variants or for an envelope's
  // maximum and minimum, and then one component name still fits them all.
  const bool severalCurves = state.later.ChartCurveCounts.size() > 1 && chart.choices.curvePerComponent;
  if (mode == kInfluenceBarForces) {
    // Rests on the numeric order of ModelKind, so reordering that enum would change which models
    // get the axis suffix. For a spatial model, code 3 gives "Siła poprzeczna Tz`" and code 5
    // "Moment gnący Mgy`".
    const bool spatial = static_cast<int>(state.JobHeader.kind()) >= 6;
    std::string name = c == 1 ? "Siła osiowa N" : c <= 3 ? "Siła poprzeczna T" : c == 4 ? "Moment skręcający Ms" : "Moment gnący Mg";
    if (spatial && (c == 2 || c == 5)) name += "y`";
    if (spatial && (c == 3 || c == 6)) name += "z`";
    t.caption = name + " (Linia wpływu)";
    t.valueUnit = c >= 4 ? "[kNm]" : "[kN]";
  } else if (displacementChart(state)) {
    static const char* const kParts[] = {"liniowe (X)", "liniowe (Y)", "liniowe (Z)", "kątowe (Xx)",
                                         "kątowe (Yy)", "kątowe (Zz)", "liniowe (Moduł)"};
    // The range check guards the table of seven names; a code outside 1 to 7 leaves the part
    // empty.
    std::string part = c >= 1 && c <= 7 ? kParts[c - 1] : "";
    if (c == 1 && state.JobHeader.kind() == ModelKind::Axisymmetric) part = "liniowe (R)";
    t.caption = state.dynamics ? "Wektor-" : "Przem. ";
    if (!severalCurves) t.caption += part;
    // Code 7 lies above the rotations but is a length, hence the upper bound in the test. Mode
    // shapes keep an empty unit, since their values are charted as stored.
    if (!state.dynamics) t.valueUnit = c >= 4 && c <= 6 ? "[°]" : "[mm]";
    t.distanceUnit = "[m]";
  } else if (reactionChart(state)) {
    static const char* const kNames[] = {"Reakcje RX", "Reakcje RY", "Reakcje RZ",
                                         "Mom.utw.MuX", "Mom.utw.MuY", "Mom.utw.MuZ"};
    t.caption = severalCurves || c < 1 || c > 6 ? "Reakcje" : kNames[c - 1];
    const bool moment = c >= 4;
    t.valueUnit = moment ? "[kNm" : "[kN";
    // Closes the bracket left open above: a moment per unit length reads "[kNm/m]", a plain force
    // "[kN]".
    t.valueUnit += chart.choices.perUnitLength ? "/m]" : "]";
    t.distanceUnit = "[m]";
  } else {
    t.caption = "Odpór podłoża";
    t.valueUnit = "[kPa]";
    t.distanceUnit = "[m]";
  }
  // Bar forces have already added this suffix in their own branch, so including their mode here
  // would print it twice.
  if (mode == kInfluenceDisplacements || mode == kInfluenceReactions) t.caption += " (Linia wpływu)";

  const std::string kind = state.options.designValues ? "Wartości obliczeniowe" : "Wartości charakterystyczne";
  if (mode > 0) {
    t.status = kind;
  } else if (state.dynamics) {
    // chartVariant may still hold an envelope code of 0 or below, which is shown as frequency 1.
    t.status = "Częstość nr: " + std::to_string(std::max(chart.chartVariant, 1));
  } else if (chart.chartVariant <= 0) {
    // chartVariant only tells that an envelope is shown; its rule, extent and kind of values are
    // worded from the options. The extent opens a parenthesis that the last piece closes.
    t.status = state.options.envelopeRule == EnvelopeRule::PermanentChoice ? " Obwiednia przez wybór z wartości stałych"
                                                                  : " Obwiednia przez sumowanie wartości cząstkowych";
    const EnvelopeExtent e = state.options.envelopeExtent;
    t.status += e == EnvelopeExtent::OnlyMaximum   ? " (Maksimum"
                : e == EnvelopeExtent::OnlyMinimum ? " (Minimum"
                                                   : " (Razem";
    t.status += state.options.envelopeMode == EnvelopeMode::Characteristic ? " - Wartości charakterystyczne)"
                                                                           : " - Wartości obliczeniowe)";
  } else if (chart.choices.curvePerVariant) {
    t.status = " Różne warianty - " + kind;
  } else {
    // The envelope branch has taken everything up to 0, so v is at least 1 here and v - 1 cannot
    // wrap around when it becomes an unsigned index.
    const std::int32_t v = chart.chartVariant;
    const auto i = static_cast<std::size_t>(v - 1);
    const std::string name = i < state.variants.VariantNames.size() ? state.variants.VariantNames[i] : "";
    t.status = " Wariant nr: " + std::to_string(v) + " (" + name + ") - ";
    // Both factor lists are indexed with i, so each must reach that far before the factors are
    // printed.
    if (state.options.designValues && i < state.variants.PlusFactors.size() && i < state.variants.MinusFactors.size())
      t.status += "Wartości obliczeniowe (" + variableText(state, state.variants.PlusFactors[i]) + "/" +
                  variableText(state, state.variants.MinusFactors[i]) + ")";
    else
      t.status += "Wartości charakterystyczne";
  }
  return t;
}

}  // namespace tarvo

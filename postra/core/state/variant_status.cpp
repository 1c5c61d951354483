/*
 * Fills the status line that describes what the results picture shows: a mode shape in dynamics,
 * an envelope when the current variant is under 1, otherwise a load variant. ShowVariantStatus
 * picks the helper, starts it from a blank VariantStatusLine and stores the finished line in one
 * assignment. It also leaves the mode shape figures and the iteration error in state.drawing, both
 * cut from text files of the job; when a file or line is absent the texts stay empty and no
 * message appears. The computing time text is independent of this.
 */
#include "postra/core/state/variant_status.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "common/core/number_text.h"
#include "platform/core/file_system.h"
#include "postra/core/state/force_components.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

// The two colours trade places between variantStatus and envelopeStatus: whichever of variant and
// envelope is shown gets purple, the other blue.
constexpr std::uint32_t kBlue = 0xFF0000;    // RGB 0, 0, 255
constexpr std::uint32_t kPurple = 0x800080;  // RGB 128, 0, 128

std::string trimmedLeft(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  // The test is needed because substr with npos as start would throw; a text of blanks and tabs
  // gives an empty one.
  return first == std::string::npos ? std::string() : s.substr(first);
}

void modeShapeStatus(ResultsState& state, VariantStatusLine& line) {
  const std::int32_t v = state.variants.CurrentVariant[0];
  line.upDownHint = "Zmiana wektora własnego";
  line.numberLabel = "Nr:" + std::to_string(v);
  const auto mode = readModeShapeLine(state, v);
  // The title block of a printed mode shape takes its figures from here,
  // so no picture reads the file.
  state.drawing.modeShape.reset();
  // Without a readable line only the hint and number are set, and the figures stay cleared, so
  // none of the previous mode remain.
  if (!mode) return;
  state.drawing.modeShape = ModeShapeFigures{mode->omega, mode->change};
  line.panels[3] = "Błąd: " + variableText(state, mode->change) + " %";
  // Frequency and period both follow from omega: 62.83 1/s gives about 10 Hz and 0.1 sek.
  line.panels[0] = "w: " + variableText(state, mode->omega) + " 1/s";
  line.panels[1] = "f: " + variableText(state, mode->omega / (2 * std::numbers::pi)) + " Hz";
  // A zero frequency has no period.
  if (mode->omega != 0) line.panels[2] = "T: " + variableText(state, 2 * std::numbers::pi / mode->omega) + " sek";
}

std::string envelopeLeadText(const ResultsState& state) {
  const TJobHeaderRec& h = state.JobHeader;
  std::string text = "Obwiednia";
  // Each later block overwrites the text of an earlier one, so with several modes on, reactions
  // win over forces and forces over deflections. A lead outside its range leaves what stood
  // before.
  if (state.modes.DeflectionMode && h.displacementEnvelopeLead >= 1 && h.displacementEnvelopeLead <= 3) {
    const char* names[] = {"fX", "fY", "fZ"};
    text = std::string("Obwiednia wg ") + names[h.displacementEnvelopeLead - 1];
  }
  if (state.modes.ForceMode) {
    if (const std::string_view name = forceComponentName(h.kind(), h.forceEnvelopeLead); !name.empty())
      text = "Obwiednia wg " + std::string(name);
  }
  if (state.modes.ReactionMode && h.reactionEnvelopeLead >= 1 && h.reactionEnvelopeLead <= 6) {
    const char* names[] = {"RX", "RY", "RZ", "MX", "MY", "MZ"};
    text = std::string("Obwiednia wg ") + names[h.reactionEnvelopeLead - 1];
  }
  return text;
}

void envelopeStatus(const ResultsState& state, VariantStatusLine& line) {
  const DisplayOptions& o = state.options;
  line.variantColour = kBlue;
  line.envelopeColour = kPurple;
  line.upDownHint = "Zmiana zakresu prezentacji";
  switch (o.envelopeExtent) {
    case EnvelopeExtent::Together: line.numberLabel = "Razem"; break;
    case EnvelopeExtent::OnlyMinimum: line.numberLabel = "Minimum"; break;
    case EnvelopeExtent::OnlyMaximum: line.numberLabel = "Maximum"; break;
  }
  line.panels[0] = envelopeLeadText(state);
  line.panels[1] = o.envelopeRule == EnvelopeRule::Summation ? "Przez sumowanie wg atrybutów" : "Przez wybór ze stałych";
  // "Obliczeniowe" of the envelope menu is offered for linear analyses only.
  const bool designShown = state.JobHeader.analysisKind < 2;
  // For an analysisKind of 2 or more the panel says "Charakterystyczne" even while envelopeMode is
  // still Design.
  line.panels[2] = designShown && o.envelopeMode == EnvelopeMode::Design ? "Obliczeniowe" : "Charakterystyczne";
  const int set = state.JobHeader.currentCombinationSet;
  line.panels[3] = set != 0 ? "Zestaw: " + std::to_string(set) : "Bazowe";
}

void variantStatus(const ResultsState& state, VariantStatusLine& line) {
  const VariantInputs& in = state.variants;
  const std::int32_t v = state.variants.CurrentVariant[0];
  const std::int32_t base = state.schemeCount();
  line.variantButtonShown = true;
  line.variantColour = kPurple;
  line.envelopeColour = kBlue;
  line.upDownHint = "Zmiana wariantu obciążenia";
  if (v > base) {
    // With 5 base schemes variant 7 reads "7/2": its overall number, then its place among the
    // added ones.
    const std::string numbers = std::to_string(v) + "/" + std::to_string(v - base);
    line.numberLabel = "Nr:" + numbers;
    line.panels[0] = " Dodany: " + numbers;
  } else {
    line.numberLabel = "Nr:" + std::to_string(v);
    line.panels[0] = " Bazowy: " + std::to_string(v);
  }
  const std::size_t i = static_cast<std::size_t>(v - 1);
  // This one length check also guards the factors and attributes below, so those lists must be at
  // least as long as VariantNames.
  const bool known = v >= 1 && i < in.VariantNames.size();
  line.panels[1] = " " + (known ? in.VariantNames[i] : std::string());
  const std::string factors =
      known ? variableText(state, in.PlusFactors[i]) + "/" + variableText(state, in.MinusFactors[i]) : std::string();
  // An added variant shows its factors whatever designValues says; a base variant shows them only
  // for design values.
  if (v > base) line.panels[2] = " Mnoż." + factors;
  else if (state.options.designValues) line.panels[2] = " Mnoż.obc." + factors;
  else line.panels[2] = " Charakterystyczne";
  line.panels[3] = known ? attributeWord(in.VariantAttributes[i]) : "";
  line.upDownShown = state.variantCount() > 1;
}

}  // namespace

// Each word begins with a blank because variantStatus puts it into the panel unchanged, beside
// texts that begin the same way. An unknown attribute gives an empty text.
std::string_view attributeWord(std::uint8_t attribute) {
  switch (attribute) {
    case 0: return " Wyłączony";
    case 1: return " Stały";
    case 2: return " Zmienny";
    case 3: return " Warunkowy";
    case 4: return " Zależny";
    default: return "";
  }
}

std::optional<ModeShapeLine> readModeShapeLine(const ResultsState& state, std::int32_t mode) {
  if (mode < 1) return std::nullopt;
  auto bytes = readWholeFile(state.job.path("ITD"));
  if (!bytes) return std::nullopt;
  const std::string text(bytes->begin(), bytes->end());
  std::size_t start = 0;
  // Passes mode - 1 line ends, so mode 3 begins after the second; too few lines give nothing.
  for (std::int32_t k = 1; k < mode; ++k) {
    start = text.find('\n', start);
    if (start == std::string::npos) return std::nullopt;
    ++start;
  }
  // Catches a file that ends in a line break just before the wanted line, which would otherwise be
  // taken as an empty line.
  if (start >= text.size()) return std::nullopt;
  std::string line = text.substr(start, text.find('\n', start) - start);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line = trimmedLeft(line);
  const auto blank = line.find(' ');
  const std::string omega = line.substr(0, blank);
  // Refuses a line that does not begin with a digit or sign before ParseReal sees it.
  if (omega.empty() || !(std::isdigit(static_cast<unsigned char>(omega[0])) || omega[0] == '-' || omega[0] == '+'))
    return std::nullopt;
  ModeShapeLine out;
  out.omega = ParseReal(omega);
  // "12.5   0.03" gives omega 12.5 and change 0.03; a line with one field gives change 0.
  out.change = blank == std::string::npos ? 0.0 : ParseReal(trimmedLeft(line.substr(blank)));
  return out;
}

namespace {

// The error of the last iteration of an iterated analysis for the shown
// base variant: of line n of <job>.ITE (the iterations done + 1 for the
// cracked plate, else the variant's number) the text after its first ten
// characters, less the blanks before it; the cracked plate's line also
// drops its next field.
std::string iterationError(const ResultsState& state) {
  const TJobHeaderRec& h = state.JobHeader;
  const std::int32_t v = state.variants.CurrentVariant[0];
  const bool iterated = h.analysisKind == 2 || h.analysisKind == 3 || h.analysisKind == 5 || h.subsoilKind == 1;
  // Envelopes, with a number under 1, and added variants, above schemeCount, have no iteration
  // error.
  if (state.dynamics || v < 1 || v > h.schemeCount || !iterated) return {};
  auto bytes = readWholeFile(state.job.path("ITE"));
  if (!bytes) return {};
  const std::string text(bytes->begin(), bytes->end());
  const std::int32_t n = h.analysisKind == 5 ? h.staticIterationsDone + 1 : v;
  std::size_t start = 0;
  for (std::int32_t k = 1; k < n; ++k) {
    start = text.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  if (start >= text.size()) return {};
  std::string line = text.substr(start, text.find('\n', start) - start);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A line of ten characters or fewer has nothing after the cut and gives an empty text.
  line = trimmedLeft(line.size() > 10 ? line.substr(10) : std::string());
  if (h.analysisKind == 5) {
    const auto blank = line.find(' ');
    // What remains as "0.02 0.5" becomes "0.5"; with a single field the result is empty.
    line = blank == std::string::npos ? std::string() : trimmedLeft(line.substr(blank));
  }
  return line;
}

}  // namespace

void ShowVariantStatus(ResultsState& state) {
  state.drawing.iterationError = iterationError(state);
  VariantStatusLine line;
  // Only the envelope keeps this value: dynamics and variantStatus replace it by whether there is
  // more than one item to step through.
  line.upDownShown = state.options.variantNumberShown;
  if (state.dynamics) {
    modeShapeStatus(state, line);
    line.upDownShown = state.JobHeader.frequencyCount > 1;
  } else {
    line.sideButtonsEnabled = true;
    if (state.variants.CurrentVariant[0] < 1) envelopeStatus(state, line);
    else variantStatus(state, line);
  }
  // Replaces the whole line, so panels the helper left blank do not keep text from the previous
  // variant.
  state.dialogs.statusLine = line;
}

std::string computingTimeText(std::int32_t dayFractions) {
  if (dayFractions <= 0) return "Brak danych o czasie obliczeń";
  // 1/100000 day is 0.864 s.
  const long n = std::lround(dayFractions * 0.864);
  auto twoDigits = [](long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  if (n < 60) return "Czas obliczeń: " + std::to_string(n) + " sek.";
  if (n < 3600) return "Czas obliczeń: " + std::to_string(n / 60) + ":" + twoDigits(n % 60) + " min.";
  // Seconds are dropped, not rounded: 3725 s reads "1:02 godz."
  return "Czas obliczeń: " + std::to_string(n / 3600) + ":" + twoDigits((n % 3600) / 60) + " godz.";
}

void ShowComputingTime(const ResultsState& state, UserInterface& ui) {
  const std::int32_t n = state.dynamics ? state.JobHeader.vibrationTime : state.JobHeader.staticTime;
  showInformation(ui, computingTimeText(n));
}

}  // namespace tarvo

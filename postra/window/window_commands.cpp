/*
 * Carries out the side panel's commands on the results state and leaves the widgets to the caller.
 * The steppers work out a wrapped number or the next envelope display and, for variants and the
 * envelope, pass it on to the routine that switches the view. The hand-overs to the editor and the
 * solver report whether the other program started. The working field and the list of multipliers
 * turn header and variant data into text, and the working field also turns text back into the
 * header.
 */
#include "postra/window/window_commands.h"

#include "postra/core/combination/combination_sets.h"

#include <cmath>
#include <string>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "jobfiles/load_scheme_record.h"
#include "postra/core/lists/list_services.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/state/results_view.h"
#include "postra/core/state/startup.h"
#include "postra/core/state/variant_status.h"
#include "postra/window/envelope_menu.h"
#include "postra/window/t_form_nielin.h"
#include "postra/window/variant_menu.h"

namespace tarvo {

// A colour or isoline flag counts just while its own mode is on, so a flag left set in a mode now
// off does not rule out showing both extremes.
bool bothExtremesShown(const ResultsState& state) {
  const ResultModes& m = state.modes;
  if (m.DeflectionMode && (m.deflectionColourMap || m.deflectionIsolines)) return false;
  if (m.ForceMode && m.forceColourDistribution) return false;
  if (m.StressMode && m.stressColourDistribution) return false;
  const bool plate = state.JobHeader.kind() == ModelKind::Plate;
  if (m.SubgradeMode && plate && !state.later.CoursePickActive) return false;
  return true;
}

VariantLoad UpDownNrWarClick(ResultsState& state, ResultsContext& context, StepDirection direction) {
  const int step = static_cast<int>(direction);
  std::int32_t& current = state.variants.CurrentVariant[0];
  if (current > 0) {
    const std::int32_t last = state.dynamics ? state.JobHeader.frequencyCount : state.variantCount();
    // With 5 variants, Up from 5 gives 6 and wraps to 1; Down from 1 gives 0 and wraps to 5. The
    // current number is not changed here: the wrapped one goes to SelectVariantItem.
    std::int32_t next = current + step;
    if (next < 1) next = last;
    if (next > last) next = 1;
    return SelectVariantItem(state, context, next);
  }
  EnvelopeExtent& extent = state.options.envelopeExtent;
  if (bothExtremesShown(state)) {
    static constexpr EnvelopeExtent kCycle[] = {EnvelopeExtent::Together, EnvelopeExtent::OnlyMinimum,
                                                EnvelopeExtent::OnlyMaximum};
    int index = extent == EnvelopeExtent::OnlyMinimum ? 1 : extent == EnvelopeExtent::OnlyMaximum ? 2 : 0;
    // Adding 3 keeps the remainder from going negative: Down from Together is (0 - 1 + 3) % 3 = 2,
    // which is OnlyMaximum.
    index = (index + step + 3) % 3;
    extent = kCycle[index];
  } else {
    // With two displays left, both directions do the same swap, and Together, which cannot be
    // shown here, moves to OnlyMinimum.
    extent = extent == EnvelopeExtent::OnlyMinimum ? EnvelopeExtent::OnlyMaximum : EnvelopeExtent::OnlyMinimum;
  }
  // The extent is a reference into the options, so the new display is already set when the
  // envelope is switched to.
  return SwitchToEnvelope(state, context);
}

std::int32_t UpDownPrzClick(ResultsState& state, std::int32_t shown, StepDirection direction) {
  const std::int32_t count = state.JobHeader.sectionCount;
  std::int32_t next = shown + static_cast<int>(direction);
  if (next > count) next = 1;
  if (next < 1) next = count;
  state.later.CurrentFragmentSection = next;
  return next;
}

bool SpeedButtonDaneClick(ResultsState& state, ResultsContext& context) {
  state.PrintDocumentOpen = 0;
  const TJobHeaderRec& h = state.JobHeader;
  // A failed update is shown to the user, and the start of the editor is still attempted.
  if (isBarModel(h.kind()) && h.modelChanged != 0)
    if (Status s = UpdateBarFlagsFile(state); !s) showError(context.ui, s.message());
  return StartVavez(state, context);
}

bool SpeedButtonNielinioweClick(ResultsState& state, ResultsContext& context, QWidget* owner) {
  // Copies, not references: the state's path and folder may name the derived job by the time the
  // solver start fails, and these values bring the shown job back.
  const std::filesystem::path shownJob = state.JobPath, shownFolder = state.JobFolder;
  if (!ShowNonlinearDialog(state, context, owner)) return false;
  if (StartKalkor(state, context)) return true;
  // The derived job stays on disk; the results shown are still this job's.
  state.JobPath = shownJob;
  state.JobFolder = shownFolder;
  return false;
}

std::string workingFieldText(const TJobHeaderRec& header) {
  NumberFormat format;
  format.minimumNumber = header.minimumNumber;
  return FormatReal(RealMode::Fixed, 4, static_cast<double>(header.fillFactor) * 100.0, 0, format) + "%";
}

bool applyWorkingField(ResultsState& state, ResultsContext& context, std::string_view text) {
  std::string digits(text);
  // Cuts from the first per cent sign to the end, so the text made by workingFieldText can come
  // back unedited.
  if (auto percent = digits.find('%'); percent != std::string::npos) digits.erase(percent);
  const double v = ParseReal(digits);
  // Written as a negated range so that a NaN is refused too; 30 and 96 themselves are also
  // refused.
  if (!(v > 30 && v < 96)) return false;
  // The header keeps a fraction, 85 becoming 0.85, and must hold it before the header is written
  // and the view refitted.
  state.JobHeader.fillFactor = static_cast<float>(v / 100.0);
  WriteJobHeader(state, context);
  refit(state, context.ui);
  return true;
}

AttributeList ListMultipliersAndAttributes(const ResultsState& state) {
  AttributeList list;
  list.caption = "Mnożniki i atrybuty";
  // The set is named only where a job keeps sets beside the base one.
  if (state.JobHeader.highestCombinationSet > 0) list.caption += " (Zestaw: " + state.variants.CurrentSetName + ")";
  const VariantInputs& v = state.variants;
  NumberFormat format;
  format.minimumNumber = state.JobHeader.minimumNumber;
  // The tables may be shorter than the variant count; a missing entry reads as an empty name or a
  // zero, so each variant still gets its line.
  auto at = [](const auto& table, std::size_t i) { return i < table.size() ? table[i] : typename std::decay_t<decltype(table)>::value_type{}; };
  for (std::int32_t n = 1; n <= state.variantCount(); ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    std::string line = std::to_string(n) + ". " + at(v.VariantNames, i);
    for (double f : {at(v.PlusFactors, i), at(v.MinusFactors, i), at(v.LoadMultipliers, i)})
      line += "  " + FormatReal(RealMode::Fixed, 4, f, 2, format);
    const std::uint8_t attribute = at(v.VariantAttributes, i);
    line += attributeWord(attribute);
    if (attribute == static_cast<std::uint8_t>(SchemeAttribute::Conditional)) {
      std::string groups;
      // Groups are stored from 0 and shown from 1: a conditional variant in groups 0 and 2 ends in
      // " Grupy: 1 3". One in no group gets no heading.
      for (int g = 0; g < kExclusionGroupCount; ++g)
        for (std::int32_t member : v.ExclusionGroups[static_cast<std::size_t>(g)])
          if (member == n) {
            groups += ' ';
            groups += std::to_string(g + 1);
          }
      if (!groups.empty()) {
        line += " Grupy:";
        line += groups;
      }
    }
    list.lines.push_back(std::move(line));
  }
  return list;
}

void togglePrompter(ResultsState& state) {
  state.options.prompterChecked = !state.options.prompterChecked;
  // The table keeps its length; whatever each topic held before is overwritten.
  state.PromptTopicFlags.assign(state.PromptTopicFlags.size(), state.options.prompterChecked ? 1 : 0);
}

}  // namespace tarvo

/*
 * Works out what the variant menu offers, as plain data without widgets. The envelope is left
 * first, because the visibility flags and factor tests below depend on the number of the variant
 * shown. Base variants take the numbers 1 to base and the added ones follow, so an added variant
 * has both its own number and a running one, and the captions give both.
 */
#include "postra/window/variant_menu.h"

#include "postra/core/state/later_routines.h"
#include "postra/core/state/picture_requests.h"

namespace tarvo {

namespace {

// Variant numbers start at 1, the table at 0; a number outside the table gives an empty name.
std::string nameOf(const ResultsState& state, std::int32_t variant) {
  const auto& names = state.variants.VariantNames;
  return variant >= 1 && static_cast<std::size_t>(variant) <= names.size() ? names[static_cast<std::size_t>(variant - 1)]
                                                                           : std::string();
}

}  // namespace

VariantLoad ShowVariantMenu(ResultsState& state, ResultsContext& context, VariantMenu& menu) {
  context.view.hideCompositionPanel();
  context.view.showPrompterTopic("Wariant", false);
  VariantInputs& v = state.variants;
  const std::int32_t base = state.schemeCount();
  const std::int32_t added = state.JobHeader.addedVariantCount;
  const std::int32_t total = state.variantCount();
  if (v.CurrentVariant[0] == 0) {
    state.options.variantNumberShown = total > 1;
    // Slot 1 supplies the variant to return to, with variant 1 as the fallback: {0, 4} shows 4 and
    // {0, 0} shows 1.
    v.CurrentVariant[0] = v.CurrentVariant[1] == 0 ? 1 : v.CurrentVariant[1];
    ShowVariantStatus(state);
    state.shown.ShownDisplacements.clear();
    if (LoadVariantResults(state, context) != VariantLoad::Loaded) return VariantLoad::Failed;
    RefreshView(state, context);
  }
  const std::int32_t shown = v.CurrentVariant[0];
  const bool full = state.options.fullMenu;
  const std::uint8_t analysis = state.JobHeader.analysisKind;
  const bool addedShown = shown > base;
  // Reset after the reload has succeeded, so a Failed return leaves the caller's menu as it was.
  menu = VariantMenu{};
  menu.choiceShown = total > 1;
  menu.defineShown = analysis == 0 && full;
  menu.componentsShown = menu.deleteCurrentShown = addedShown && full;
  menu.deleteAddedShown = added > 0 && full;
  const std::size_t i = static_cast<std::size_t>(shown - 1);
  // Both factors must equal exactly 1.0 to hide the factor-kind items; a variant beyond the factor
  // table does not count as such.
  const bool unitFactors = shown >= 1 && i < v.PlusFactors.size() && v.PlusFactors[i] == 1.0 && v.MinusFactors[i] == 1.0;
  menu.factorKindShown = analysis <= 1 && !unitFactors;
  menu.multiplierShown = analysis < 2;
  menu.multiplierListShown = shown > 0;
  for (std::int32_t n = 1; n <= total; ++n) {
    const std::string number = std::to_string(n) + ".";
    // With 3 base variants, variant 2 reads "2.name" and variant 5 reads "5.2.name"; the submenu
    // of added variants turns the two numbers round, "2.5.name".
    menu.choices.push_back({n <= base ? number + nameOf(state, n)
                                      : number + std::to_string(n - base) + "." + nameOf(state, n),
                            n});
  }
  for (std::int32_t k = 1; k <= added; ++k)
    menu.added.push_back({std::to_string(k) + "." + std::to_string(base + k) + "." + nameOf(state, base + k), base + k});
  if (added > 0) menu.added.push_back({std::to_string(added + 1) + "." + std::to_string(total + 1) + ".Nowy", total + 1});
  return VariantLoad::Loaded;
}

void AddedVariantItemClick(ResultsState& state, std::int32_t variant) { state.DefinedVariant = variant; }

std::string ShowMultipliersDialog(ResultsState& state) {
  const std::int32_t n = state.variants.CurrentVariant[0];
  const std::int32_t base = state.schemeCount();
  // With 3 base variants, variant 5 gives "(2/5)" and variant 2 gives "(2)".
  if (n > base) return "Mnożniki i atrybuty (" + std::to_string(n - base) + "/" + std::to_string(n) + ")";
  return "Mnożniki i atrybuty (" + std::to_string(n) + ")";
}

}  // namespace tarvo

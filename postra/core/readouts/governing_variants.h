#pragma once
// The governing variable variants of one read-out place of the envelope by
// summation ("Numery zmiennych"): which component's contributors are shown,
// which buttons the dialog offers, the list of the variants that make the
// maximum or the minimum, the list of their values at the place with the
// envelope's factors, and the contents of a new added variant made of them.
// The dialog itself lives with the windows; what it shows is decided here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "postra/core/results/result_readers.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// The read-outs whose places the dialog serves.
enum class ReadoutKind { Displacements, Forces, Stresses, Reactions, Subgrade };

// The kind of the read-out whose pick is pending, if any.
std::optional<ReadoutKind> activeReadoutKind(const ResultsState& state);

enum class Extreme { Maximum, Minimum };

// The last read-out place with the contributor tables of its envelope.
struct GoverningPlace {
  TReadoutPlaceRec place;
  GoverningTables tables;
  // Reactions: the support record of the place's node (0-based), if any.
  std::optional<std::size_t> supportRecord;
  // Stresses: the stress points (0-based) of the section that govern the
  // maximum and the minimum of the read-out.
  int maxPoint = 0, minPoint = 0;
};

// Reads the envelope at the last entry of ReadoutPlaces; nullopt when there
// is none or its results cannot be read.
std::optional<GoverningPlace> governingPlaceOf(const ResultsState& state, UserInterface& ui, ReadoutKind kind);

// What the dialog shows when it opens.
struct GoverningForm {
  std::array<bool, 6> shown{};           // the radio buttons of " Dla "
  std::array<std::string, 6> captions;   // their captions
  bool groupShown = false;               // " Dla "
  bool listsMax = false, listsMin = false;  // "Lista wariantów" and "Lista wartości"
  bool newMax = false, newMin = false;      // "Nowy wariant"
};

// Sets state.later.ComponentChoice from the kind's lead byte or its shown
// components and decides the controls of the dialog.
GoverningForm ComponentChoice(ResultsState& state, ReadoutKind kind, const GoverningPlace& place);
// The buttons' states for the present ComponentChoice (after a radio
// button changed it).
void enableGoverningButtons(const ResultsState& state, const GoverningPlace& place, GoverningForm& form);

// Every permanent variant in order, then the variants above 0 of the
// chosen column of the extreme's contributor table, in row order.
std::vector<std::int32_t> governingVariantNumbers(const ResultsState& state, const GoverningPlace& place,
                                                  Extreme extreme);

// "Lista wariantów": the variants into PickedItems, the list window titled
// "Warianty dla MAX" or "Warianty dla MIN".
void ListGoverningVariants(ResultsState& state, ResultsContext& context, const GoverningPlace& place,
                           Extreme extreme);

// One row per variant of governingVariantNumbers with its values at the
// place, each times the variant's load multiplier, and in design values
// also times its (+) factor for the maximum list or its (-) factor for the
// minimum list, whatever the value's sign. Fills ListRowsMax and
// PickedItems; kinds without a reader give no rows.
void governingValueRows(ResultsState& state, UserInterface& ui, ReadoutKind kind, const GoverningPlace& place,
                        Extreme extreme);
// The title of the value list, "MAX" or "MIN" appended where the kind has
// a suffix.
std::string governingValuesTitle(const ResultsState& state, ReadoutKind kind, Extreme extreme);
// "Lista wartości": the rows above in the list window.
void ListGoverningValues(ResultsState& state, ResultsContext& context, ReadoutKind kind, const GoverningPlace& place,
                         Extreme extreme);

// The new added variant of one extreme: the base variants that are
// permanent or stand in the chosen column, and its factors.
enum class NewVariantFactors { Characteristic, DesignPlus, DesignMinus, PlateDeflections };
struct NewGoverningVariant {
  std::vector<std::int32_t> components;
  NewVariantFactors factors = NewVariantFactors::Characteristic;
  std::string description;  // empty: the dialog's own
};
NewGoverningVariant newGoverningVariant(const ResultsState& state, ReadoutKind kind, const GoverningPlace& place,
                                        Extreme extreme);

// The caption of the dialog: "Numery zmiennych", for the force read-out
// followed by the bar of the last place.
std::string governingVariantsCaption(const ResultsState& state);

// Opens "Numery zmiennych" for the last read-out place.
void ShowGoverningVariants(ResultsState& state, ResultsContext& context);

}  // namespace tarvo

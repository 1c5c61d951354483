#pragma once
// Editing the current combination set: the working copy of its block
// (state.dialogs.EditedSetRecords), the lines of the attributes dialog,
// assigning attributes and factors, the exclusion groups, and storing the
// set, a new set or one variant's record. The dialogs of the window only
// gather what the user chose.

#include <array>
#include <string>
#include <vector>

#include "postra/core/state/results_state.h"

namespace tarvo {

// A variant's attribute byte and the captions the set dialogs show for it.
constexpr std::uint8_t kConditional = static_cast<std::uint8_t>(SchemeAttribute::Conditional);
constexpr std::uint8_t kDependent = static_cast<std::uint8_t>(SchemeAttribute::Dependent);
inline constexpr const char* kAttributeCaptions[] = {"Wyłączony", "Stały", "Zmienny", "Warunkowy", "Zależny"};

// The largest exclusion group of the records; bytes above 10 are no groups.
std::uint8_t largestExclusionGroup(const std::vector<TLoadSchemeRec>& records);

// Reads the current set's block into EditedSetRecords and sets
// ExclusionGroupCount. An error leaves both as they were.
Status LoadSetRecords(ResultsState& state);

// The line of variant v in the attributes dialog.
std::string FormatVariantLine(const ResultsState& state, std::int32_t v);

// What one assignment of the attributes dialog gives a variant.
struct VariantAssignment {
  bool factorsOnly = false;  // "Aktywacja mnożników" ticked
  double plus = 1, minus = 1, share = 1;
  std::uint8_t attribute = 1;
  std::string leaders;       // for Zależny
  bool allLeaders = false;   // "Wszystkie"
};
// Variant v (1..B+A) of EditedSetRecords takes the assignment; other
// numbers are ignored. True when the variant was changed.
bool ApplyToVariant(ResultsState& state, std::int32_t v, const VariantAssignment& assignment);
// The attribute and factors of "Zadaj atrybut i mnożniki wybranemu
// wariantowi": all of them at once, no exclusion groups.
bool applyAttributeAndFactors(ResultsState& state, std::int32_t v, const VariantAssignment& assignment);
// False, after "Brak listy numerów obciążeń", when a dependent attribute is
// to be assigned without leaders.
bool ValidateDependentList(UserInterface& ui, const VariantAssignment& assignment);

// Variants with both partial factors 0 become Wyłączony; different (+) and
// (-) factors of attributes above Stały are made equal when the user agrees.
void NormalizeFactors(ResultsState& state, UserInterface& ui);

// Every variant permanent with the factors 1 (the start of a new set).
void resetForNewSet(ResultsState& state);
// A new set is numbered h + 1, which the header byte holds up to 255.
bool newSetAllowed(const ResultsState& state);
inline constexpr const char* kTooManySets = "Nie można utworzyć więcej zestawów";

struct SetSaving {
  bool newSet = false;            // stored as set h + 1
  std::string name;               // "Opis zestawu"
  bool factorsAssigned = false;   // header byte 362 becomes 1
};
// Stores EditedSetRecords as the current (or a new) set: .WAR, .ZES and the
// header are replaced together and .OBW is deleted; then the set is read
// again. A failure is shown and leaves the files, the header and the
// in-memory set as they were.
Status SaveCombinationSet(ResultsState& state, ResultsContext& context, const SetSaving& saving);

// Stores the ticks of the ten group columns (ticks[g - 1][v - 1]) into
// EditedSetRecords and sets ExclusionGroupCount to the groups stored.
void StoreExclusionGroups(ResultsState& state, UserInterface& ui, const std::array<std::vector<bool>, 10>& ticks);

// Writes EditedSetRecords back to the current set's block of .WAR and reads
// the set again; a failure is shown and nothing is changed.
Status writeEditedSet(ResultsState& state, ResultsContext& context);

// The list of leaders of the one-variant dialog.
struct LeaderCheck {
  enum class Kind { Valid, Empty, Invalid } kind = Kind::Valid;
  std::int32_t largest = 0;  // the largest number met
  bool ownNumber = false;    // the variant is among its leaders
};
LeaderCheck checkLeaderList(const std::string& text, std::int32_t variant);

// Variant v's record of the current set, and its storing (then the set is
// read again). Errors name the file; storing leaves the file as it was.
Result<TLoadSchemeRec> readVariantRecord(const ResultsState& state, std::int32_t v);
Status storeVariantRecord(ResultsState& state, ResultsContext& context, std::int32_t v, const TLoadSchemeRec& record);

}  // namespace tarvo

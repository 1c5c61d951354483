#pragma once
// The rules of line-load types and of placing them, without windows: the
// kinds, the pre-fill of the type dialogs, the look-up that reuses an equal
// type of .TYL or appends one, the prompt and default name of a type, the
// in-place list's text, and the end factors that spread a varying type
// along a chain of picked bars.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/codes.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_type_records.h"
#include "platform/core/status.h"

namespace tarvo {

// Byte 41 of a type.
enum class LineLoadKind : std::uint8_t { Weight = 1, Snow = 2, Ice = 3, Wind = 4, Linear = 5 };

inline constexpr std::size_t kLineLoadNameLength = 40;

// Cuts a name to the 40 characters of the record (characters, not bytes).
std::string cutLineLoadName(const std::string& name);

// The components a type dialog of `kind` offers in a model of `model`:
// forces along X, Y, Z, then moments about X, Y, Z (the local axes for
// wind and linear types; the wind of the plane kinds acts along x and y).
std::array<bool, 6> offeredLineLoadComponents(ModelKind model, LineLoadKind kind);

// The template the next dialog of `kind` opens with: an ice type clears a
// template of another kind and the other kinds clear an ice template, so
// each dialog opens with the values last entered in its own family. A
// template with a value the dialog does not offer is cleared too, name and
// all: a name is never offered over values other than those it names.
void prepareLineLoadTemplate(TLineLoadTypeRec& current, LineLoadKind kind, ModelKind model);

// All twelve reals are 0.
bool lineLoadValuesZero(const TLineLoadTypeRec& t);
// A non-zero versor, a thickness above 0 and a non-zero weight.
bool iceTypeAccepted(const TLineLoadTypeRec& t);
// Start and end differ in a force component (X, Y, Z); moments do not count.
bool forcesVary(const TLineLoadTypeRec& t);
// Start and end differ in any of the six components.
bool valuesVary(const TLineLoadTypeRec& t);
// Kind and the twelve reals equal exactly; the name is not compared.
bool sameLineLoadType(const TLineLoadTypeRec& a, const TLineLoadTypeRec& b);

// The 1-based number of the first type of .TYL equal to `type`; when none
// is, `type` is appended (a missing .TYL is created) and the header written.
Result<std::int32_t> FindOrAddLineLoadType(const JobFiles& job, const TJobHeaderRec& header,
                                           const TLineLoadTypeRec& type);

// The text a type is described by ("Ciężar pZ=-2/-4kN/m"), without the pick
// request; moments are not shown.
std::string lineLoadTypeText(const TLineLoadTypeRec& t, ModelKind modelKind, const NumberFormat& format);
// Whether `name` is no name of the user's own: empty, or the text the
// type's kind and values give (as a type named by the program carries it).
bool nameGivenByValues(const std::string& name, const TLineLoadTypeRec& t, ModelKind modelKind,
                       const NumberFormat& format);
// The prompt of the pick: the text and what to pick.
std::string lineLoadPrompt(const std::string& text, const TLineLoadTypeRec& t, ModelKind modelKind);

// The in-place list's line of type n: "Ś.pX=1,5kN/m" for "Śnieg pX=1,5kN/m".
std::string lineLoadListText(std::int32_t number, const std::string& name);

// One picked bar of a chain, in pick order.
struct ChainBar {
  std::int32_t bar = 0;
  std::int32_t first = 0, second = 0;  // end nodes
  double length = 0;                   // m
};

// The factors (at the first node, at the second node) of each picked bar.
// A constant type gives 1 and 1. One bar gives 0 at `segmentStart` and 1 at
// its other end. Several bars share the summed length: a bar's factor at the
// side nearer the chain start is the length picked before it over the
// total. Each bar finds that side by the node it shares with its
// predecessor, the first bar by the node it does not share with the
// second, so a bar laid against the chain still carries a continuous load.
// Bars without length give no factors (nullopt).
std::vector<std::optional<std::array<float, 2>>> lineLoadChainFactors(const std::vector<ChainBar>& bars,
                                                                       std::int32_t segmentStart, bool constant);

// Puts type `type` on the picked bars of scheme `scheme`: a bar's existing
// entry (a later one wins) is overwritten, else one is appended; a bar
// without factors keeps those it had, and a new entry takes 1 and 1. True
// when an entry was appended.
bool assignLineLoads(std::vector<TLineLoadRec>& list, const std::vector<ChainBar>& bars, std::int32_t scheme,
                     std::int32_t type, const std::vector<std::optional<std::array<float, 2>>>& factors,
                     std::size_t barCount);

}  // namespace tarvo

#pragma once
// A new straight beam from one of ten templates: the lengths and divisions
// the start dialog reads, the coupling of its length edits, and the model the
// template generates (nodes on global X, bars between consecutive nodes,
// rigid supports and, for the hinged cantilevers, one beam hinge). The
// dialog only shows texts; everything it computes lives here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/geometry_records.h"
#include "jobfiles/property_records.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// In the order of the dialog's buttons.
enum class BeamTemplate { B1, B2, B3, B4, B5, W1, W2, W3, W4, D };
inline constexpr int kBeamTemplateCount = 10;

// How many segments the template splits L into.
enum class BeamLengthGroup { L, AB, ABC };

struct BeamTemplateInfo {
  std::string_view buttonName;   // "SpeedButtonB1"
  std::string_view hint;         // "Belka zwykła"
  std::string_view titlePrefix;  // "Belka prosta L = "
  BeamLengthGroup group;
};
const BeamTemplateInfo& beamTemplateInfo(BeamTemplate shape);

// Lengths in metres; b and c are used by the groups that show them.
struct BeamLengths {
  double L = 10, a = 10, b = 0, c = 0;
};

// Enter in the L edit: a split beam whose segments reach L becomes their sum,
// a longer L lengthens the last segment; group L keeps everything.
BeamLengths lengthsAfterEnterInL(BeamLengthGroup group, BeamLengths lengths);
// Enter in a segment edit: L becomes the sum of the segments.
BeamLengths lengthsAfterEnterInSegment(BeamLengthGroup group, BeamLengths lengths);
// The L up-down: L steps by `step` and never falls below 1 (group L) or the
// sum of the segments; the last segment takes up the difference.
BeamLengths lengthsAfterUpDownL(BeamLengthGroup group, BeamLengths lengths, int step);

// What "OK" reads from the edits.
struct StraightBeamInput {
  BeamTemplate shape = BeamTemplate::B1;
  BeamLengths lengths;
  std::array<int, 3> divisions{10, 0, 0};  // Pa, Pb, Pc; only the group's ones are read
};

// The texts of the shown edits, as "OK" finds them.
struct BeamTexts {
  std::string L, a, b, c;
  std::string Pa, Pb, Pc;
};
inline constexpr std::string_view kDivisionRefused = "Podział musi być liczbą całkowitą od 1";
inline constexpr std::string_view kLengthRefused = "Długość musi być liczbą dodatnią";
// Invalid with kDivisionRefused or kLengthRefused when a shown edit is empty,
// no number, a length not above 0 or a division below 1.
Result<StraightBeamInput> readBeamTexts(BeamTemplate shape, const BeamTexts& texts);

// Everything the template generates; supportCount is empty for "Deklarowana"
// (the header keeps its count).
struct StraightBeamModel {
  std::vector<TNodeRec> nodes;
  std::vector<TBarRec> bars;
  std::vector<TSupportTypeRec> supportTypes;
  std::vector<TSupportRec> supports;
  std::vector<THingeTypeRec> hingeTypes;
  std::optional<int> supportCount;
};
StraightBeamModel generateStraightBeam(const StraightBeamInput& input);

// The job title: the template's prefix and the edits' texts joined by "/",
// cut to 80 characters.
std::string straightBeamTitle(BeamTemplate shape, const BeamTexts& texts);

// Puts the model into the store and writes the job's .WEZ, .BEL, .TYP, .POD,
// .TYG (those the model has) and header as one set, with the title, the
// identity view and the XY projection. A failure leaves the files as they
// were.
Status storeStraightBeam(ModelStore& store, const StraightBeamModel& model, const std::string& title);

}  // namespace tarvo

#pragma once
// How sections sit on their bars: the completion of a section assignment
// with the direction of y′, the division of bars of a variable section and
// the design lengths and chain links of jointed timber bars; the turning of
// sections on picked bars ("Obróć przekrój.."); the y′ axis of picked bars
// set towards a node or a global axis ("Ustaw przekrój.."). The y′ axis of a
// bar points to its direction point or, without one, along its axis code;
// the quarter-turn code turns the section about the bar axis.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/geometry/vec3.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/properties/section_orientation_window.h"
#include "vavez/properties/sections.h"

namespace tarvo {

struct SectionOrientationContext {
  EditorState& state;
  SectionOrientationWindow& window;
  UserInterface& ui;
  Settings& settings;
  const UndoState* undo = nullptr;  // the steps of reversed bars; none: no step
  SectionContext sections() const { return {state, window, ui, settings}; }
};

// Bar numbers are stored in 16 bits in the chain links.
inline constexpr std::int32_t kMaxLinkedBar = 32767;

// The sum of the lengths of the bars (1-based), m.
double barsLength(const ModelStore& store, const std::vector<std::int32_t>& bars);

// What the completion gives each picked bar besides its section.
struct PickedBarOrientation {
  std::int32_t section = 0;
  std::uint8_t axisCode = 0;  // 0 keeps the orientation
  bool jointedTimber = false;
  double designLength = 0;    // m, of a bar not hinged at both ends
};
// The picked bars, in pick order, get the section with no quarter turn, the
// axis code (their direction points dropped; a bar that runs along that
// axis, which could build no axes from it, keeps its orientation, as "Ustaw
// przekrój.." keeps it) and, for a jointed timber
// section, a design length: their own length when both ends are hinged
// (end codes 1..99), else the one given, with the links of a chain to the
// neighbours in the pick that share a node with them. A link to a bar
// number that 16 bits cannot hold is left 0; true when that happened.
bool orientPickedBars(ModelStore& store, const std::vector<std::int32_t>& bars, const PickedBarOrientation& o);

// A bar turned about its axis by its axis code by a quarter turn, or by
// the direction point P1 + cos·y′ + sin·z′ (see RotateBarSystems), or the
// section alone turned a quarter further.
void turnSectionsQuarter(ModelStore& store, const std::vector<std::int32_t>& bars, bool withSystems);

// The y′ axis of each bar towards `choice` (1..6 as the axis code): a bar
// that runs along that axis keeps its orientation; the others get the axis
// code with no direction point and no quarter turn. Choice 0 points them
// all at one new direction point at `node`.
void applySectionAxis(ModelStore& store, const std::vector<std::int32_t>& bars, std::uint8_t choice,
                      const std::optional<Vec3>& node);

// The commands.
void FinishSectionDirectionPick(SectionOrientationContext& c);
void StartSectionRotation(SectionOrientationContext& c);
void RotatePickedSections(SectionOrientationContext& c);
void SetSectionAxisDirection(SectionOrientationContext& c);
void StartSectionAxisPick(SectionOrientationContext& c);
void ApplySectionAxisToPicked(SectionOrientationContext& c);

// Showing and reading out.
// `chosenOnly`: one chosen section, as "Obróć przekrój.." needs it.
void ShowSections(SectionOrientationContext& c, bool chosenOnly);
void ShowSectionsOneByOne(SectionOrientationContext& c);
void StartSectionReadout(SectionOrientationContext& c);
void FinishSectionReadoutPick(SectionOrientationContext& c);

}  // namespace tarvo

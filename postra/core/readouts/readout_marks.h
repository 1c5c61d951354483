#pragma once
// The read-outs as the picture draws them: label boxes with their lines,
// bar numbers, zero-place squares, nodal axes and section sketches, each
// standing at a node or a point of a bar rather than at a pixel, so a zoom
// or a turn of the view moves them without reading a result again. They
// are computed from the read-out places, the options and the result files
// when the variant, the mode or the places change, and kept in the state.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/geometry/vec3.h"
#include "jobfiles/section_records.h"
#include "postra/core/readouts/readout_places.h"

namespace tarvo {

// Where a mark stands.
enum class AnchorKind : std::uint8_t { Node, BarPoint, BarMidpoint };
struct ReadoutAnchor {
  AnchorKind kind = AnchorKind::Node;
  std::int32_t index = 0;  // 0-based calculation node (Node) or bar
  double position = 0;     // BarPoint: 0 at the bar's first node, 1 at its second
  bool displaced = false;  // at the displaced point while the picture shows the nodes displaced
  bool operator==(const ReadoutAnchor&) const = default;
};

struct ReadoutLabel {
  ReadoutAnchor at;
  std::vector<std::string> lines;
  bool highlight = false;
  bool right = false;  // the box right of the point, else left
  bool below = false;  // the box below the point, else above
};

// The box side of a label from the stacking number of its place.
inline bool stackedRight(std::uint8_t stacking) { return stacking == 1 || stacking == 3; }
inline bool stackedBelow(std::uint8_t stacking) { return stacking <= 1; }

// The axes x`, y`, z` of a nodal system, drawn as arrows from its node.
struct NodalAxesMark {
  std::int32_t node = 0;  // 0-based calculation node
  std::array<Vec3, 3> axes{};
};

// One series of stresses at the stress points of a section sketch, with
// the zero line between its crossings (none when the stresses have one
// sign). Points in the principal axes of the section, mm.
struct SketchSeries {
  std::vector<SectionPoint> points;
  std::vector<double> stresses;  // MPa
  std::optional<std::pair<SectionPoint, SectionPoint>> zeroLine;
};

// The section of a stress read-out with its stresses, drawn in a box
// next to the place.
struct SectionSketch {
  ReadoutAnchor at;
  bool above = false, left = false;
  std::vector<std::vector<SectionPoint>> contours;  // outlines and holes, principal axes, mm, open
  std::vector<SketchSeries> series;                 // the first series, then the minima
  bool horizontalZeroLine = false;                  // grillages: always through the centre
  std::string largestText, smallestText;            // "MPa" follows when drawn
  SectionPoint largestAt, smallestAt;               // of the first series
  std::int32_t barNumber = 0;
};

struct ReadoutMarks {
  std::vector<ReadoutLabel> labels;
  std::vector<std::int32_t> numberedBars;  // 0-based bars whose number stands on their midpoint
  std::vector<ReadoutAnchor> squares;      // lime squares: the origins of zero places, a full read-out's last place
  std::vector<NodalAxesMark> nodalAxes;
  std::vector<SectionSketch> sections;
  std::string sumText;  // "Suma odczytanych: ..." of the reaction read-out; empty: none
};

// What the kept marks were computed from; any change computes them again.
struct ReadoutKey {
  int readout = 0;  // the pending read-out (PendingAction), 0 none
  std::vector<TReadoutPlaceRec> places;
  TReadoutOptionsRec options;
  std::int32_t variant = 0;
  int envelopeExtent = 0, envelopeRule = 0, envelopeMode = 0;
  bool designValues = false, dynamics = false, secondSection = false;
  int component = 0;  // the chosen force or stress component
  std::uint64_t results = 0;  // bumped when the shown results are loaded again
  bool operator==(const ReadoutKey&) const = default;
};

struct KeptReadouts {
  std::optional<ReadoutKey> key;
  ReadoutMarks marks;
  // Sections whose section file was said missing or bad for these places.
  std::vector<std::int32_t> sectionsSaid;
  std::uint64_t resultsLoaded = 0;
};

}  // namespace tarvo

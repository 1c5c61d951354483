#pragma once
// The kept results of the picks of the read-out commands: the read-out
// places, the coordinate read-outs and the user dimensions, and the fields
// of a read-out command's options that the end of a pick reads. They live in
// the program's state (LaterSubsystemValues) and the picture draws them.

#include <array>
#include <cstdint>
#include <vector>

namespace tarvo {

// One kept read-out place.
struct TReadoutPlaceRec {
  std::int32_t node = 0;  // 0 for a point inside a bar; the distance read-out's first node
  std::int32_t bar = 0;   // 0 for a node only; the distance read-out's second node
  double position = 0;    // along the bar from its first end node, 0..1
  std::uint8_t stackingIndex = 0;  // earlier places of the same read-out at the same point
  bool operator==(const TReadoutPlaceRec&) const = default;
};

// The fields of a read-out command's options that the end of its pick reads
// (the commands own the rest of their options).
struct TReadoutOptionsRec {
  // Displacements X .. Zz; forces N .. Mz; stresses sigma (+), sigma (-),
  // tau y, tau z, tau s; reactions RX .. MZ.
  std::array<bool, 6> components{};
  int mode = 0;                   // 3 full read-out, 4 zero points of a bar, else the ticked components (at most 2)
  bool fullList = false;          // "Pełna lista"
  bool variableVariants = false;  // "War.zmienne"
  bool hingeNodes = false;        // deflections: nodes that are no model nodes may be picked
  bool valueAtNode = false;       // the value at a distance from the node
  double distanceFromNode = 0;    // m, with valueAtNode
  bool sectionOutline = false;    // stresses: "Zarys przek.", the section with its stresses
  bool nodalAxes = false;         // "Układ" (displacements), "Układ węzłowy" (reactions)
  bool operator==(const TReadoutOptionsRec&) const = default;
};

inline constexpr int kFullReadoutMode = 3;
inline constexpr int kZeroPointMode = 4;

// One user dimension between two nodes.
struct DimensionRec {
  std::uint8_t projection = 0;  // the view's projection when placed: 1 YZ, 2 XZ, 3 XY, 0 none
  std::int32_t firstNode = 0, secondNode = 0;
  std::uint8_t vertical = 0, horizontal = 0;
  double offset = 0;  // m across the line from the first node (screen x for a vertical line, y for a horizontal)
  double value = 0;   // m; 0 when placed without a projection
  bool operator==(const DimensionRec&) const = default;
};

struct ReadoutOptionsSet {
  TReadoutOptionsRec deflections, forces, stresses, reactions, subgrade;
};

}  // namespace tarvo

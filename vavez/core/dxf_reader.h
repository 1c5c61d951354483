#pragma once
// The reading of an ASCII DXF text into the straight segments of the
// underlay. A DXF is received from others, so the reader trusts nothing in
// it: it walks the group-code/value pairs once, keeps no more than one
// segment per LINE or VERTEX it finds (each needs more bytes of the file
// than its record takes in memory), reads no count the file states, and
// answers every file, however damaged, with segments or with the first fault
// and its line. It needs nothing but the standard library, so the fuzz
// harness builds it alone.
//
// What is taken: LINE (10, 20 first point, 11, 21 second) and the vertex
// chains of POLYLINE (VERTEX 10, 20 up to SEQEND) in every ENTITIES section,
// projected onto XY. Entities inside BLOCKS and every other entity
// (LWPOLYLINE included) are not taken; a closed polyline gets no segment
// back to its first vertex; section and entity names match only as the
// whole line, in upper case.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/geometry_records.h"

namespace tarvo {

// The largest DXF the reader takes; a drawing of a building is a few MB.
inline constexpr std::size_t kLargestDxfBytes = std::size_t{256} << 20;
// Coordinates beyond this (in the drawing's units) are no drawing's.
inline constexpr double kLargestDxfCoordinate = 1e12;

struct DxfFault {
  enum class Kind {
    Malformed,   // a group code that is not an integer, a coordinate that is not a number
    Unreadable,  // anything else: structure, range, size
  };
  Kind kind = Kind::Unreadable;
  int line = 0;        // 1-based line of the file where the fault was seen
  std::string reason;  // for logs and tests; the user sees the file and the line
};

struct DxfRead {
  std::vector<TCadSegmentRec> segments;  // in the order read; empty after a fault
  std::optional<DxfFault> fault;
};

DxfRead parseDxfText(std::string_view text);

}  // namespace tarvo

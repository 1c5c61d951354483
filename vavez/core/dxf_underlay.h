#pragma once
// The drawing underlay read from a DXF file: the straight segments of the
// LINE entities and of the vertex chains of the POLYLINE entities of every
// ENTITIES section, projected onto XY. Entities inside BLOCKS and every other
// entity (LWPOLYLINE included) are not taken; a closed polyline gets no
// segment back to its first vertex; entity names are matched in upper case.
// The segments are moved so that the drawing's lower-left corner lies at the
// origin, in the drawing's units taken as metres.

#include <filesystem>
#include <vector>

#include "common/core/user_interface.h"
#include "common/picture/view_state.h"
#include "jobfiles/geometry_records.h"
#include "platform/core/status.h"

namespace tarvo {

// The segments of the file in the order read, not yet moved. A group code
// that is not an integer or a coordinate that is not a number anywhere in the
// file is Invalid, whatever was read before it.
Result<std::vector<TCadSegmentRec>> readDxfSegments(const std::filesystem::path& dxfFile);

struct DxfUnderlay {
  std::vector<TCadSegmentRec> segments;  // moved to the origin
  CadExtents extents;                    // 0, X extent, 0, Y extent
};

// The segments moved by minus their minimum X and Y, with their extents.
DxfUnderlay moveToOrigin(std::vector<TCadSegmentRec> segments);

// `ImportDxfUnderlay` without its drawing: reads the file and writes the
// moved segments to `cadFile` (rewritten whole). A malformed file gives
// "BŁĄD" "Niewłaściwa postać pliku" "(<file name>)", a file without segments
// "UWAGA" "Zły format pliku DXF"; both leave `cadFile` as it was and give
// nothing. A write error comes back as the status.
Result<std::optional<DxfUnderlay>> importDxfUnderlay(const std::filesystem::path& dxfFile,
                                                     const std::filesystem::path& cadFile, UserInterface& ui);

}  // namespace tarvo

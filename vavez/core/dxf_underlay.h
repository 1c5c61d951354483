#pragma once
// The drawing underlay read from a DXF file (what is taken: dxf_reader.h),
// moved so that the drawing's lower-left corner lies at the origin, in the
// drawing's units taken as metres.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "common/core/user_interface.h"
#include "common/picture/view_state.h"
#include "jobfiles/geometry_records.h"
#include "platform/core/status.h"

namespace tarvo {

inline constexpr std::string_view kMalformedDxf = "Niewłaściwa postać pliku";
inline constexpr std::string_view kUnreadableDxf = "Nie można odczytać rysunku";

// The segments of the file in the order read, not yet moved. A file with a
// fault anywhere is Invalid, whatever was read before it: a group code that
// is not an integer or a coordinate that is not a number ("Niewłaściwa
// postać pliku (<name>)"), or any other ("Nie można odczytać rysunku: <name>,
// wiersz <n>: <reason>").
Result<std::vector<TCadSegmentRec>> readDxfSegments(const std::filesystem::path& dxfFile);

struct DxfUnderlay {
  std::vector<TCadSegmentRec> segments;  // moved to the origin
  CadExtents extents;                    // 0, X extent, 0, Y extent
};

// The segments moved by minus their minimum X and Y, with their extents.
DxfUnderlay moveToOrigin(std::vector<TCadSegmentRec> segments);

// `ImportDxfUnderlay` without its drawing: reads the file and writes the
// moved segments to `cadFile` (rewritten whole). A malformed file gives
// "BŁĄD" "Niewłaściwa postać pliku" "(<file name>)", any other fault "BŁĄD"
// "Nie można odczytać rysunku" "<file name>, wiersz <n>", a file without
// segments "UWAGA" "Zły format pliku DXF"; each leaves `cadFile` as it was
// and gives nothing. A write error comes back as the status.
Result<std::optional<DxfUnderlay>> importDxfUnderlay(const std::filesystem::path& dxfFile,
                                                     const std::filesystem::path& cadFile, UserInterface& ui);

}  // namespace tarvo

#pragma once
// Bars resting on a Winkler subsoil as foundation elements: per end node a
// spring of the bar's tributary area in the bar's local directions, with the
// direction matrix that turns node-axes displacements into those directions.
//
// "MacWin.$$$", TFoundationElementRec, 768 bytes, one per foundation element
// (room for 5 nodes, bar elements use 2); bytes not listed are zero:
//     0: 5 x 3 x ext  per node n at 30 (n - 1): stiffness in local directions 1, 2, 3 [kN/m]
//   152: 5 x ext      per node: tributary area [m²]
//   204: 5 x 3 x i32  per node at 204 + 12 (n - 1): equation numbers of UX, UY, UZ
//   284: u8           number of nodes (2)
//   285: u8           subsoil type, 1-based record of .TGR
//   288: i32          element number (the bar of the subsoil element)
//   292: 2 x i32      further nodes of plate elements, zero for bars
//   304: f64          element length [m]
//   312: 5 x 9 x ext  per node at 312 + 90 (n - 1): 3 x 3 direction matrix by rows

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobfiles/property_records.h"
#include "jobfiles/support_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"

namespace tarvo {

inline constexpr const char* kFoundationElementFileName = "MacWin.$$$";
// Header byte 386 of a Winkler subsoil, the only kind whose elements the
// solver builds itself.
inline constexpr std::uint8_t kWinklerSubsoilKind = 3;

struct TFoundationElementRec {
  static constexpr std::size_t kSize = 768;
  static constexpr std::size_t kMaxNodes = 5;
  std::array<std::array<double, 3>, kMaxNodes> stiffness{};
  std::array<double, kMaxNodes> areas{};
  std::array<std::array<std::int32_t, 3>, kMaxNodes> equations{};
  std::uint8_t nodeCount = 0;
  std::uint8_t subsoilType = 0;
  std::int32_t element = 0;
  std::array<std::int32_t, 2> plateNodes{};
  double length = 0;
  std::array<Mat3, kMaxNodes> directions{};

  static TFoundationElementRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// The local direction (0-based) of a foundation element normal to the
// soil: z' where the bars lie in the horizontal plane with z' vertical
// (grillages, and the plate and 3D-object models), y' otherwise. The
// element's springs without tangential stiffness, the correction step and
// the result states all use this one direction.
std::size_t subsoilNormalDirection(ModelKind kind);

// Width and height of a section [m]: the extent of its outline in x and in y.
// A section without outline points is taken as a square of its area, so a
// bar of such a section still rests on the subsoil.
struct SectionExtent {
  double width = 0;
  double height = 0;
};
SectionExtent sectionExtent(const TSectionRec& section);

// Foundation elements of the subsoil elements of .EGR whose bar is active,
// in file order; none unless the subsoil kind is Winkler and the model is a
// bar model. `sections` is .PRZ (section s at s - 1), `types` .TGR. A bar of
// zero length gets a record without stiffness.
std::vector<TFoundationElementRec> BuildFoundationElements(const CalcModel& model, std::uint8_t subsoilKind,
                                                           const std::vector<TSectionRec>& sections,
                                                           const std::vector<TSubsoilElementRec>& elements,
                                                           const std::vector<TSubsoilTypeRec>& types);

}  // namespace tarvo

#pragma once
// The initial displacements of supported nodes without windows: the values
// typed in put on picked nodes, the clean-up that keeps only the components
// a support fixes, the ground-deformation shapes turned into values per node,
// and the type file .TYW with its deletion.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "common/geometry/vec3.h"
#include "jobfiles/codes.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"

namespace tarvo {

// UX, UY, UZ in mm, RX, RY, RZ in degrees.
using DisplacementValues = std::array<float, 6>;

DisplacementValues valuesOf(const TInitialDisplacementRec& entry);
void setValues(TInitialDisplacementRec& entry, const DisplacementValues& values);

// Where each node's first live entry stands in `list` (-1: none), nodes 1..nodeCount.
std::vector<std::int32_t> displacementIndex(const std::vector<TInitialDisplacementRec>& list,
                                            std::int32_t nodeCount);

// The union of the fixed components of the supports at `nodes`.
std::array<std::uint8_t, 6> fixedComponentsAt(const std::vector<TSupportRec>& supports,
                                              const std::vector<std::int32_t>& nodes);

// Typed-in values on picked nodes: an entry already there takes the shown
// (`allowed`) components, other nodes get a new entry (type 0) when any
// value is non-zero. True when an entry was appended.
bool assignDisplacements(std::vector<TInitialDisplacementRec>& list, const std::vector<std::int32_t>& nodes,
                         const DisplacementValues& values, const std::array<std::uint8_t, 6>& allowed,
                         std::int32_t scheme, std::int32_t nodeCount);

// Every entry at a support's node gets 0 in each of the first
// `components` components (6: all, 3: the translations) that the support
// does not fix.
enum class CleanUp { Translations = 3, AllComponents = 6 };
void cleanUpDisplacements(std::vector<TInitialDisplacementRec>& list, const std::vector<TSupportRec>& supports,
                          CleanUp which);

// The first live entry of each picked node gets node 0.
void deleteDisplacementsAt(std::vector<TInitialDisplacementRec>& list, const std::vector<std::int32_t>& nodes);

// One value computed by a ground-deformation shape: mm at `node`; `always`
// stores it even when 0 on a node without an entry.
struct DeformationValue {
  std::int32_t node = 0;
  double value = 0;
  bool always = false;
};

// The shapes. Segment: the picked nodes in the order the segment tool gives
// them. Plane: the three clicked points and the supported nodes; the
// tolerance (m) is how far off the plane a node may lie.
std::vector<DeformationValue> linearAlongSegment(const std::vector<std::int32_t>& picked,
                                                 std::span<const TNodeRec> nodes, double start, double end);
struct PlanePickInput {
  std::array<Vec3, 3> clicked{};
  std::vector<std::int32_t> supported;
  double tolerance = 0;
};
std::vector<DeformationValue> linearInPlane(const PlanePickInput& in, std::span<const TNodeRec> nodes,
                                            double start, double end);
// Bulge (`hollow` false) or hollow of radius `radius` m. nullopt when the
// chord is longer than the radius.
std::optional<std::vector<DeformationValue>> arcAlongSegment(const std::vector<std::int32_t>& picked,
                                                             std::span<const TNodeRec> nodes, double radius,
                                                             bool hollow);
std::optional<std::vector<DeformationValue>> arcInPlane(const PlanePickInput& in, std::span<const TNodeRec> nodes,
                                                        double radius, bool hollow);

// Each value into the component of `axis` (1 X, 2 Y, 3 Z): an entry keeps
// its type number, a node without one gets a new entry of type `type` when
// the value is non-zero or `always`. True when an entry was appended.
bool storeDeformation(std::vector<TInitialDisplacementRec>& list, const std::vector<DeformationValue>& values,
                      std::uint8_t axis, std::int32_t scheme, std::int32_t type, std::int32_t nodeCount);

// "Rozpełzanie (X=10/30m)" or "Wybrzuszenie (RX=100m)": the label of a type.
std::string deformationLabel(const TDisplacementTypeRec& type, ModelKind kind, const NumberFormat& format);
// The name an empty scheme name takes after a ground deformation.
std::string deformationSchemeName(std::uint8_t shape, ModelKind kind);
// The dialog caption of a shape.
std::string deformationCaption(std::uint8_t shape, ModelKind kind);

// Appends `type` to .TYW (created when the header counts none) and counts
// it in the header (not written here). Gives the new record number.
Result<std::int32_t> SaveDisplacementType(const JobFiles& job, TJobHeaderRec& header,
                                          const TDisplacementTypeRec& type);
// "Usuń opis typu": every record of .PRW rewritten with type 0, .TYW
// deleted, the header's count 0 (not written here), and `openList` (the
// open scheme's entries) given type 0 too, so the next save writes no
// number of a deleted type.
Status deleteDisplacementTypes(const JobFiles& job, TJobHeaderRec& header,
                               std::vector<TInitialDisplacementRec>& openList);

}  // namespace tarvo

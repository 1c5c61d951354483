#pragma once
// The support list (.POD) and the type table (.TYP) as the support commands
// change them in memory before one set of files is written: placing a type
// on picked nodes, removing components, dropping the types no support uses
// with the supports renumbered, and replacing one type by another. Each
// walks the list once with an index from node to record, so a pick of every
// node of a large model stays linear. Also the texts a type is shown by and
// the springs of a foundation.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/codes.h"
#include "jobfiles/support_records.h"

namespace tarvo {

// The 1-based type numbers fit one byte of a support.
inline constexpr int kMaxSupportTypes = 255;

// "Sztywna X/Z/Yy", "Podatna Z", "Słup 0,3/0,4/3", "Ściana 0,2/3",
// "Fundament 2/3/1": the kind's word and the fixed components or the sizes,
// each number in the free format with 2 decimals.
std::string supportTypeText(const TSupportTypeRec& type, const NumberFormat& format);
// The in-place list's row of the caption "n.description": the kind's word
// up to its first blank dropped, and "P.", "Sł.", "Śc." or "Fu." before the
// rest ("1.Sztywna X/Z" gives "X/Z", "2.Podatna Z" gives "P.Z").
std::string supportListRow(std::string caption);

// Components a type dialog offers by model kind, in the order X .. Zz.
ComponentFlags offeredSupportComponents(ModelKind kind);
// The fixed components of a foundation type by model kind.
ComponentFlags foundationFixedComponents(ModelKind kind);
// The six springs of a foundation block: kN/mm along X, Y, Z and kNm per
// degree about them, from C (MPa/m) and the footing sizes (m).
std::array<double, 6> ComputeFoundationStiffness(const TSupportTypeRec& type);
// The values above 0 of the stored elastic types, translational and
// rotational, each once in the order met; a list left empty holds 10.
void elasticStiffnessLists(const std::vector<TSupportTypeRec>& types, std::vector<double>& translations,
                           std::vector<double>& rotations);

// Which nodes carry a support, for nodes 1..nodeCount.
std::vector<std::uint8_t> supportedNodes(const std::vector<TSupportRec>& supports, std::int32_t nodeCount);

// Every record of a picked node gets `typeNumber` and the type's flags (OR-ed
// with its own when adding); a picked node without a record gets a new one
// at the end, in pick order. A node picked twice is placed once.
void placeSupportType(std::vector<TSupportRec>& supports, const std::vector<std::int32_t>& pickedNodes,
                      std::uint8_t typeNumber, const ComponentFlags& typeFixed, SupportPlacement placement);

// The union of the fixed flags of the first record of each picked node.
ComponentFlags pickedSupportComponents(const std::vector<TSupportRec>& supports,
                                       const std::vector<std::int32_t>& pickedNodes);
// Clears the `removed` components in the first record of each picked node
// and drops the records left with no fixed component; gives the nodes whose
// records were dropped.
std::vector<std::int32_t> removeSupportComponents(std::vector<TSupportRec>& supports,
                                                  const std::vector<std::int32_t>& pickedNodes,
                                                  const ComponentFlags& removed);

// Drops the types no support uses (byte 20 or 21) and renumbers the
// supports; supports of nodes outside 1..nodeCount are dropped, and so are
// those left with no type.
void removeUnusedSupportTypes(std::vector<TSupportTypeRec>& types, std::vector<TSupportRec>& supports,
                              std::int32_t nodeCount);
// Every support of type `from` gets type `to` (1-based): its flags become
// the new type's and byte 21 and the integers at 12 and 16 are cleared; a
// wall type changes only the numbers, in byte 20 and in byte 21.
void replaceSupportTypeOf(std::vector<TSupportRec>& supports, int from, int to, const TSupportTypeRec& newType);

}  // namespace tarvo

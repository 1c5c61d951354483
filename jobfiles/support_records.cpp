/*
 * Translates boundary-condition records between fixed-size byte buffers and structs, and edits the
 * in-memory lists of supports and of bars on subsoil. A generic lambda per record type pairs
 * offsets with members; decode, encode and the compile-time size checks all run through that same
 * list, so reading and writing cannot drift apart. Descriptions are text and are handled in a
 * separate step after the listed fields. Support types are compared by value before one is
 * appended, and the number obtained that way is what a support record refers to.
 */
#include "jobfiles/support_records.h"

#include <algorithm>

#include "jobfiles/record_fields.h"
#include "jobfiles/record_tables.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;
using record_fields::putStringIfChanged;

namespace {

// Taking the record as auto& lets one list serve both the mutable object filled by decode and the
// const object read by encode. The member's type sets the width at each offset, so changing a type
// in the struct changes the layout. Reserved bytes 23 and 34-35 simply have no entry.
constexpr auto kSupportFields = [](auto& r, auto&& v) {
  v(0, r.node);
  v(4, r.referenceNodes);
  v(20, r.supportType);
  v(21, r.secondSupportType);
  v(22, r.turned);
  v(24, r.angle);
  v(28, r.fixed);
};

// Starts at 41 because the description fills bytes 0-40, one length byte plus 40 characters. The
// three doubles at 160 end at 184, inside the 192-byte record.
constexpr auto kSupportTypeFields = [](auto& r, auto&& v) {
  v(41, r.supportKind);
  v(42, r.fixed);
  v(48, r.translationStiffness);
  v(60, r.rotationStiffness);
  v(115, r.columnKind);
  v(128, r.value1);
  v(136, r.value2);
  v(144, r.value3);
  v(152, r.beddingModulus);
  v(160, r.blockDimensions);
};

constexpr auto kNonlinearSupportFields = [](auto& r, auto&& v) {
  v(0, r.node);
  v(4, r.active);
  for (std::size_t j = 0; j < r.components.size(); ++j) {
    auto& c = r.components[j];
    // Six equal blocks share one formula: the last component (j = 5) starts at 8 + 24 * 5 = 128
    // and its gapEnd finishes at 152, exactly where frictionKind begins. A longer component would
    // therefore also move the two fields after the loop.
    const std::size_t at = TNonlinearSupportRec::kComponentsOffset + TNonlinearSupportRec::kComponentSize * j;
    v(at, c.active);
    v(at + 1, c.oneSided);
    v(at + 2, c.limited);
    v(at + 3, c.gap);
    v(at + 4, c.threshold);
    v(at + 8, c.upperLimit);
    v(at + 12, c.lowerLimit);
    v(at + 16, c.gapStart);
    v(at + 20, c.gapEnd);
  }
  v(152, r.frictionKind);
  v(156, r.friction);
};

constexpr auto kRemovedDofFields = [](auto& r, auto&& v) {
  v(0, r.node);
  v(4, r.referenceNode);
  v(8, r.conditionNumber);
  v(9, r.removed);
};

constexpr auto kDependentNodesFields = [](auto& r, auto&& v) {
  v(0, r.nodeA);
  v(4, r.nodeB);
  v(8, r.common);
  v(16, r.stiffness);
};

constexpr auto kSubsoilTypeFields = [](auto& r, auto&& v) {
  v(41, r.typeNumber);
  v(42, r.tangential);
  v(43, r.oneSided);
  v(44, r.limited);
  v(48, r.bedding);
  v(52, r.tangentialBedding);
  v(64, r.side);
  v(68, r.maxElementLength);
  v(72, r.upperLimit);
  v(76, r.lowerLimit);
  v(80, r.friction);
};

constexpr auto kSubsoilElementFields = [](auto& r, auto&& v) {
  v(0, r.bar);
  v(4, r.nodeA);
  v(8, r.nodeB);
  v(12, r.subsoilType);
};

constexpr auto kSubsoilSpringFields = [](auto& r, auto&& v) {
  v(0, r.node);
  v(8, r.stiffness);
  v(16, r.reactionRatio);
};

// Equality is demanded where the last field reaches the end of the record, <= where reserved bytes
// follow it. The support's flags end at 28 + 6 = 34 of 36 bytes, while the subsoil type's friction
// ends at 80 + 4 = 84 of 84.
static_assert(record_fields::fieldsEnd<TSupportRec>(kSupportFields) <= TSupportRec::kSize);
static_assert(record_fields::fieldsEnd<TSupportTypeRec>(kSupportTypeFields) <= TSupportTypeRec::kSize);
static_assert(record_fields::fieldsEnd<TNonlinearSupportRec>(kNonlinearSupportFields) == TNonlinearSupportRec::kSize);
static_assert(record_fields::fieldsEnd<TRemovedDofRec>(kRemovedDofFields) <= TRemovedDofRec::kSize);
static_assert(record_fields::fieldsEnd<TDependentNodesRec>(kDependentNodesFields) == TDependentNodesRec::kSize);
static_assert(record_fields::fieldsEnd<TSubsoilTypeRec>(kSubsoilTypeFields) == TSubsoilTypeRec::kSize);
static_assert(record_fields::fieldsEnd<TSubsoilElementRec>(kSubsoilElementFields) <= TSubsoilElementRec::kSize);
static_assert(record_fields::fieldsEnd<TSubsoilSpringRec>(kSubsoilSpringFields) == TSubsoilSpringRec::kSize);

constexpr int kMaxTypeNumber = 255;  // type numbers are stored in a byte

}  // namespace

TSupportRec TSupportRec::decode(const std::uint8_t* b) { return decodeRecord<TSupportRec>(b, kSupportFields); }
void TSupportRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kSupportFields); }

// Builds the new record from defaults before looking for an old one, so reference nodes, turn,
// angle and second type of a support already at the node are reset in both placements. The node is
// matched by number and the first match is overwritten in place, which keeps the order of the
// other supports.
void assignSupport(std::vector<TSupportRec>& supports, std::int32_t node, std::uint8_t typeNumber,
                   const ComponentFlags& typeFixed, SupportPlacement placement) {
  TSupportRec support;
  support.node = node;
  support.supportType = typeNumber;
  support.fixed = typeFixed;
  auto existing = std::find_if(supports.begin(), supports.end(), [node](const TSupportRec& s) { return s.node == node; });
  if (existing == supports.end()) {
    supports.push_back(support);
    return;
  }
  // Old flags {1,0,0,0,0,0} and type flags {0,0,1,0,0,0} merge to {1,0,1,0,0,0}; any nonzero input
  // becomes 1. The type number stays the new one, so a merged support can fix more components than
  // its type does.
  if (placement == SupportPlacement::AddToExisting)
    for (std::size_t i = 0; i < support.fixed.size(); ++i)
      support.fixed[i] = (support.fixed[i] != 0 || existing->fixed[i] != 0) ? 1 : 0;
  *existing = support;
}

// The list must be the complete set of supports, not just the changed ones, because the file is
// replaced as a whole.
Status writeSupports(const TypedFile<TSupportRec>& file, const std::vector<TSupportRec>& supports) {
  return file.rewriteOrDelete(supports);
}

TSupportTypeRec TSupportTypeRec::decode(const std::uint8_t* b) {
  TSupportTypeRec r = decodeRecord<TSupportTypeRec>(b, kSupportTypeFields);
  r.description = decodeShortString(b, kDescriptionField);
  return r;
}

void TSupportTypeRec::encode(std::uint8_t* b) const {
  encodeRecord(b, *this, kSupportTypeFields);
  // Runs after the listed fields and writes only from offset 0 within the description field. The
  // bytes as read are passed along because raw also holds the description tail, the characters
  // beyond the current length.
  putStringIfChanged(b, raw.data(), 0, kDescriptionField, description);
}

// Reals are compared exactly, without a tolerance, so values differing in the last bit make two
// types. The raw ranges are compared byte by byte; a type built in memory has zeros there and
// matches a stored one only if its bytes are zero too.
bool sameSupportType(const TSupportTypeRec& a, const TSupportTypeRec& b) {
  // The column and wall data this suite does not name are carried as read:
  // bytes 72-75, the reals at 80-104, bytes 112-114 and the real at 120.
  const auto sameBytes = [&a, &b](std::size_t from, std::size_t to) {
    // The end offset is exclusive: (80, 115) stops before columnKind at 115, which is compared as
    // a field.
    return std::equal(a.raw.begin() + from, a.raw.begin() + to, b.raw.begin() + from);
  };
  return a.supportKind == b.supportKind && a.fixed == b.fixed && a.translationStiffness == b.translationStiffness &&
         a.rotationStiffness == b.rotationStiffness && a.columnKind == b.columnKind && a.value1 == b.value1 &&
         a.value2 == b.value2 && a.value3 == b.value3 && a.beddingModulus == b.beddingModulus &&
         a.blockDimensions == b.blockDimensions && sameBytes(72, 76) && sameBytes(80, 115) && sameBytes(120, 128);
}

Result<int> findOrAppendSupportType(const TypedFile<TSupportTypeRec>& file, const TSupportTypeRec& type) {
  return findOrAppendRecord(file, type, sameSupportType, kMaxTypeNumber, "typy podpór");
}

TNonlinearSupportRec TNonlinearSupportRec::decode(const std::uint8_t* b) {
  return decodeRecord<TNonlinearSupportRec>(b, kNonlinearSupportFields);
}
void TNonlinearSupportRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kNonlinearSupportFields); }

TRemovedDofRec TRemovedDofRec::decode(const std::uint8_t* b) { return decodeRecord<TRemovedDofRec>(b, kRemovedDofFields); }
void TRemovedDofRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kRemovedDofFields); }

TDependentNodesRec TDependentNodesRec::decode(const std::uint8_t* b) {
  return decodeRecord<TDependentNodesRec>(b, kDependentNodesFields);
}
void TDependentNodesRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kDependentNodesFields); }

TSubsoilTypeRec TSubsoilTypeRec::decode(const std::uint8_t* b) {
  TSubsoilTypeRec r = decodeRecord<TSubsoilTypeRec>(b, kSubsoilTypeFields);
  r.description = decodeShortString(b, kDescriptionField);
  return r;
}

void TSubsoilTypeRec::encode(std::uint8_t* b) const {
  encodeRecord(b, *this, kSubsoilTypeFields);
  putStringIfChanged(b, raw.data(), 0, kDescriptionField, description);
}

TSubsoilElementRec TSubsoilElementRec::decode(const std::uint8_t* b) {
  return decodeRecord<TSubsoilElementRec>(b, kSubsoilElementFields);
}
void TSubsoilElementRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kSubsoilElementFields); }

// Copies the whole element, raw bytes included, so nothing of the bar's former record is merged
// in. Replacing in place leaves the positions of other records alone.
void placeSubsoilElement(std::vector<TSubsoilElementRec>& elements, const TSubsoilElementRec& element) {
  auto existing = std::find_if(elements.begin(), elements.end(),
                               [&element](const TSubsoilElementRec& e) { return e.bar == element.bar; });
  if (existing == elements.end()) elements.push_back(element);
  else *existing = element;
}

TSubsoilSpringRec TSubsoilSpringRec::decode(const std::uint8_t* b) {
  return decodeRecord<TSubsoilSpringRec>(b, kSubsoilSpringFields);
}
void TSubsoilSpringRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kSubsoilSpringFields); }

}  // namespace tarvo

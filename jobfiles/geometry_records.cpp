/*
 * Converts geometry records between fixed-size bytes and structs and keeps the rules of the codes
 * stored in them. One field list per layout pairs byte offsets with members; decode, encode and
 * the size assertions share it, so reading and writing cannot disagree about an offset. Short
 * strings are handled beside the lists. The remaining functions edit records in memory, where
 * hiding is a sign on the node number and deletion a kind of zero, and rewriteKept filters entries
 * out when a file is written.
 */
#include "jobfiles/geometry_records.h"

#include <cmath>
#include <limits>

#include "jobfiles/record_fields.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;
using record_fields::putStringIfChanged;

namespace {

// `r` is deduced, so the same list binds to a mutable record when decoding and to a const one when
// encoding. Both point types share it because their layouts are equal.
constexpr auto kPointFields = [](auto& r, auto&& v) {
  v(0, r.x);
  v(8, r.y);
  v(16, r.z);
};

// Offsets 19, 35, 38 and 39 are left out on purpose: they are reserved, and their bytes survive a
// round trip through `raw`.
constexpr auto kBarFields = [](auto& r, auto&& v) {
  v(0, r.firstNode);
  v(4, r.secondNode);
  v(8, r.directionPoint);
  v(12, r.quarterTurns);
  v(13, r.material);
  v(14, r.secondMaterial);
  v(15, r.section);
  v(16, r.secondSection);
  v(17, r.firstEndCode);
  v(18, r.secondEndCode);
  v(20, r.taperPoint);
  v(24, r.memberFirstBar);
  v(26, r.memberLastBar);
  v(28, r.designLengthOrLimit);
  v(32, r.sourceBar);
  v(34, r.group);
  v(36, r.axisCode);
  v(37, r.kind);
};

constexpr auto kNodalSystemFields = [](auto& r, auto&& v) {
  v(0, r.node);
  v(4, r.kind);
  v(8, r.axisPoint);
  v(32, r.planePoint);
  v(56, r.angleX);
  v(60, r.angleY);
  v(64, r.angleZ);
};

constexpr auto kImperfectionFields = [](auto& r, auto&& v) {
  v(0, r.vector);
  v(1, r.inclination);
  v(2, r.bow);
  v(3, r.eccentricity);
  v(4, r.axes);
  v(8, r.node);
  v(24, r.entered);
  v(48, r.displacement);
};

// For a record whose only content is a string, which the field lists do not carry.
constexpr auto kNoFields = [](auto&, auto&&) {};

constexpr auto kAxisLevelFields = [](auto& r, auto&& v) {
  v(0, r.axis);
  v(8, r.minimum);
  v(16, r.maximum);
};
// The description takes 21 bytes from here, 24 to 44, which leaves 45 to 47 reserved.
constexpr std::size_t kAxisDescriptionOffset = 24;

constexpr auto kCadFields = [](auto& r, auto&& v) {
  v(0, r.x1);
  v(8, r.y1);
  v(16, r.x2);
  v(24, r.y2);
};

// Equality is asked where the last field ends the record (points: 16 + 8 = 24), and <= where a
// reserved or string tail follows (bars: 37 + 1 = 38 of 40).
static_assert(record_fields::fieldsEnd<TNodeRec>(kPointFields) == TNodeRec::kSize);
static_assert(record_fields::fieldsEnd<TDirectionPointRec>(kPointFields) == TDirectionPointRec::kSize);
static_assert(record_fields::fieldsEnd<TBarRec>(kBarFields) <= TBarRec::kSize);
static_assert(record_fields::fieldsEnd<TNodalSystemRec>(kNodalSystemFields) <= TNodalSystemRec::kSize);
static_assert(record_fields::fieldsEnd<TImperfectionRec>(kImperfectionFields) == TImperfectionRec::kSize);
static_assert(record_fields::fieldsEnd<TAxisLevelRec>(kAxisLevelFields) <= TAxisLevelRec::kSize);
static_assert(record_fields::fieldsEnd<TCadSegmentRec>(kCadFields) == TCadSegmentRec::kSize);

// Filters into a copy, so the caller's vector keeps its dropped entries and its indexes. Order is
// preserved, and an empty result removes the file.
template <typename T>
Status rewriteKept(const TypedFile<T>& file, const std::vector<T>& records, bool (*keep)(const T&)) {
  std::vector<T> kept;
  kept.reserve(records.size());
  for (const T& r : records)
    if (keep(r)) kept.push_back(r);
  return file.rewriteOrDelete(kept);
}

}  // namespace

TNodeRec TNodeRec::decode(const std::uint8_t* b) { return decodeRecord<TNodeRec>(b, kPointFields); }
void TNodeRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kPointFields); }

TDirectionPointRec TDirectionPointRec::decode(const std::uint8_t* b) {
  return decodeRecord<TDirectionPointRec>(b, kPointFields);
}
void TDirectionPointRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kPointFields); }

// The order of the tests leaves code 100 as the one invalid value: 99 is hinge 99, 101 is end zone
// 1 and 255 is end zone 155.
BarEnd decodeBarEnd(std::uint8_t code) {
  if (code == 0) return {BarEnd::Kind::Rigid, 0};
  if (code <= kMaxHingeTypeNumber) return {BarEnd::Kind::Hinge, code};
  if (code > 100) return {BarEnd::Kind::EndZone, code - 100};
  return {BarEnd::Kind::Invalid, 0};
}

std::uint8_t hingeEndCode(int hingeType) {
  if (hingeType < 1 || hingeType > kMaxHingeTypeNumber) return 0;
  return static_cast<std::uint8_t>(hingeType);
}

std::uint8_t endZoneEndCode(int endZone) {
  // The upper bound keeps the sum within a byte: zone 156 would give 256, which the cast would
  // turn into 0.
  if (endZone < 1 || endZone > kMaxEndZoneNumber) return 0;
  return static_cast<std::uint8_t>(100 + endZone);
}

TBarRec TBarRec::decode(const std::uint8_t* b) { return decodeRecord<TBarRec>(b, kBarFields); }
void TBarRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kBarFields); }

std::int32_t TBarRec::firstNodeNumber() const {
  // The lowest int32 has no positive counterpart and names no node.
  if (firstNode == std::numeric_limits<std::int32_t>::min()) return 0;
  return firstNode < 0 ? -firstNode : firstNode;
}

// Only a positive number is negated, so hiding a bar twice does not bring it back.
void TBarRec::hide() {
  if (firstNode > 0) firstNode = -firstNode;
}

void TBarRec::restore() {
  // Negating the lowest int32 would overflow, which is undefined behaviour, so such a record stays
  // as it is.
  if (firstNode < 0 && firstNode != std::numeric_limits<std::int32_t>::min()) firstNode = -firstNode;
}

bool TBarRec::isCable() const {
  return kind == static_cast<std::uint8_t>(BarKind::CableEuler) ||
         kind == static_cast<std::uint8_t>(BarKind::CableLimited);
}

void TBarRec::makeCable(BarKind cableKind, float limitForce) {
  // A kind that is not a cable leaves the bar untouched, end codes included.
  if (cableKind != BarKind::CableEuler && cableKind != BarKind::CableLimited) return;
  kind = static_cast<std::uint8_t>(cableKind);
  firstEndCode = 0;
  secondEndCode = 0;
  // Offset 28 is a buckling length for ordinary bars; a cable must not read
  // that length as a force.
  designLengthOrLimit = cableKind == BarKind::CableLimited ? limitForce : 0.0f;
}

// End codes cleared by makeCable are not brought back; hinges must be assigned again. A
// shear-deformation bar also becomes ordinary here.
void TBarRec::makeOrdinary() {
  kind = static_cast<std::uint8_t>(BarKind::Ordinary);
  designLengthOrLimit = 0;
}

// Taper and design-member data go together with the sections, while materials, end codes and group
// stay.
void clearSectionReferences(std::vector<TBarRec>& bars) {
  for (TBarRec& bar : bars) {
    bar.section = 0;
    bar.secondSection = 0;
    bar.taperPoint = 0;
    bar.memberFirstBar = 0;
    bar.memberLastBar = 0;
    bar.designLengthOrLimit = 0;
  }
}

void clearSecondSections(std::vector<TBarRec>& bars) {
  for (TBarRec& bar : bars) bar.secondSection = 0;
}

std::optional<std::uint8_t> defaultPlaneAxisCode(ModelKind modelKind, const TNodeRec& first,
                                                 const TNodeRec& second) {
  switch (modelKind) {
    case ModelKind::StraightBeam:
      return 2;
    case ModelKind::PlaneFrame:
      // Only X is compared, with a tolerance for rounding: ends at 2.0 and 2.0005 count as
      // vertical and give 1, ends at 2.0 and 2.01 give 3.
      return std::fabs(first.x - second.x) < 0.001 ? 1 : 3;
    case ModelKind::Grillage:
      return 3;
    default:
      return std::nullopt;
  }
}

TNodalSystemRec TNodalSystemRec::decode(const std::uint8_t* b) {
  return decodeRecord<TNodalSystemRec>(b, kNodalSystemFields);
}
void TNodalSystemRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kNodalSystemFields); }

// Scans from the back so that the last record wins. A deleted entry is skipped, not treated as an
// answer, so an earlier live record of the same node takes effect again. The pointer refers into
// `systems` and is invalid once that vector reallocates.
const TNodalSystemRec* nodalSystemOfNode(const std::vector<TNodalSystemRec>& systems, std::int32_t node) {
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if (it->node == node && it->kind != static_cast<std::uint8_t>(NodalSystemKind::Deleted)) return &*it;
  return nullptr;
}

Status writeNodalSystems(const TypedFile<TNodalSystemRec>& file, const std::vector<TNodalSystemRec>& systems) {
  // The template argument is spelled out because a lambda converts to a function pointer only
  // after T is known.
  return rewriteKept<TNodalSystemRec>(file, systems, [](const TNodalSystemRec& s) {
    return s.kind != static_cast<std::uint8_t>(NodalSystemKind::Deleted);
  });
}

TImperfectionRec TImperfectionRec::decode(const std::uint8_t* b) {
  return decodeRecord<TImperfectionRec>(b, kImperfectionFields);
}
void TImperfectionRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kImperfectionFields); }

// Only the value 1 counts as set. With several flags set the order here decides: inclination and
// bow both 1 give Inclination.
std::optional<ImperfectionKind> TImperfectionRec::imperfectionKind() const {
  if (vector == 1) return ImperfectionKind::Vector;
  if (inclination == 1) return ImperfectionKind::Inclination;
  if (bow == 1) return ImperfectionKind::Bow;
  if (eccentricity == 1) return ImperfectionKind::Eccentricity;
  return std::nullopt;
}

// Writes all four flags, so a damaged record ends up with exactly one set.
void TImperfectionRec::setImperfectionKind(ImperfectionKind k) {
  vector = k == ImperfectionKind::Vector ? 1 : 0;
  inclination = k == ImperfectionKind::Inclination ? 1 : 0;
  bow = k == ImperfectionKind::Bow ? 1 : 0;
  eccentricity = k == ImperfectionKind::Eccentricity ? 1 : 0;
}

Status writeImperfections(const TypedFile<TImperfectionRec>& file, const std::vector<TImperfectionRec>& records) {
  return rewriteKept<TImperfectionRec>(file, records, [](const TImperfectionRec& r) { return r.node > 0; });
}

TElementGroupRec TElementGroupRec::decode(const std::uint8_t* b) {
  TElementGroupRec r = decodeRecord<TElementGroupRec>(b, kNoFields);
  r.name = decodeShortString(b, kSize);
  return r;
}
void TElementGroupRec::encode(std::uint8_t* b) const {
  encodeRecord(b, *this, kNoFields);
  // The string is put in after the fields, with the bytes kept in `raw` at hand for comparison.
  putStringIfChanged(b, raw.data(), 0, kSize, name);
}

TAxisLevelRec TAxisLevelRec::decode(const std::uint8_t* b) {
  TAxisLevelRec r = decodeRecord<TAxisLevelRec>(b, kAxisLevelFields);
  r.description = decodeShortString(b + kAxisDescriptionOffset, kDescriptionField);
  return r;
}
void TAxisLevelRec::encode(std::uint8_t* b) const {
  encodeRecord(b, *this, kAxisLevelFields);
  // Uses the same offset and field length as decode; the two must change together.
  putStringIfChanged(b, raw.data(), kAxisDescriptionOffset, kDescriptionField, description);
}

TCadSegmentRec TCadSegmentRec::decode(const std::uint8_t* b) { return decodeRecord<TCadSegmentRec>(b, kCadFields); }
void TCadSegmentRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kCadFields); }

}  // namespace tarvo

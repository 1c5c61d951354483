/*
 * Converts five kinds of fixed-size load record between bytes and structs. Each kind has one table
 * pairing byte offsets with members, and decode, encode and a compile-time size check all go
 * through that table. Records with a name treat it separately, after the table, because it is
 * stored as a length byte and characters at offset 0. Values are carried as they stand: no count
 * or kind is checked here.
 */
#include "jobfiles/load_type_records.h"

#include "jobfiles/record_fields.h"

namespace tarvo {

using namespace record_fields;

namespace {

// The name fills bytes 0..40, so kind follows it directly at 41. Icing values travel in endForce
// like any other, so the table needs no case for kind.
constexpr auto kLineLoadTypeFields = [](auto& r, auto&& v) {
  v(41, r.kind);
  v(44, r.startForce);
  v(56, r.endForce);
  v(68, r.startMoment);
  v(80, r.endMoment);
};

constexpr auto kDisplacementTypeFields = [](auto& r, auto&& v) {
  v(41, r.shape);
  v(44, r.start);
  v(48, r.end);
  v(52, r.axis);
};

constexpr auto kMassFields = [](auto& r, auto&& v) {
  v(0, r.node);
  v(4, r.mass);
};

constexpr auto kDerivedLoadFactorFields = [](auto& r, auto&& v) { v(0, r.multiplier); };

constexpr auto kMovingLoadFields = [](auto& r, auto&& v) {
  v(51, r.kind);
  v(52, r.vehicle);
  v(53, r.loadClass);
  v(54, r.recordNumber);
  v(55, r.distribution);
  v(64, r.LastTrackPositions);
  v(68, r.stepCount);
  v(72, r.loadMultiplier);
  v(80, r.dynamicMultiplier);
  v(88, r.brakingForce);
  v(96, r.stepLength);
  v(104, r.spanLength);
  v(112, r.axleLoad);
  v(120, r.wagonLoad);
  v(128, r.pickTolerance);
  v(136, r.spreadSide);
  v(168, r.forceCount);
  // All 80 slots are visited whatever forceCount says, so entries beyond the count survive a read
  // and write. The last force starts at 176 + 24 * 79 = 2072 and ends at 2096, where the positions
  // begin; those end at 3376, the offset of trackCount.
  for (std::size_t k = 0; k < TMovingLoadRec::kMaxForces; ++k) {
    v(176 + 24 * k, r.forces[k]);
    v(2096 + 16 * k, r.forcePositions[k]);
  }
  v(3376, r.trackCount);
  v(3377, r.straightTracks);
  // A track takes 72 bytes, three points of 24. Track index 1, point index 2 lies at 3400 + 72 +
  // 48 = 3520.
  for (std::size_t t = 0; t < TMovingLoadRec::kMaxTracks; ++t)
    for (std::size_t p = 0; p < 3; ++p) v(3400 + 72 * t + 24 * p, r.trackPoints[t][p]);
};

}  // namespace

static_assert(record_fields::fieldsEnd<TLineLoadTypeRec>(kLineLoadTypeFields) == TLineLoadTypeRec::kSize);
// The axis byte ends at 53 and three reserved bytes follow, so this check cannot be an equality.
static_assert(record_fields::fieldsEnd<TDisplacementTypeRec>(kDisplacementTypeFields) <= TDisplacementTypeRec::kSize);
static_assert(record_fields::fieldsEnd<TMassRec>(kMassFields) == TMassRec::kSize);
static_assert(record_fields::fieldsEnd<TDerivedLoadFactorRec>(kDerivedLoadFactorFields) == TDerivedLoadFactorRec::kSize);
// The last track point ends at 3400 + 72 * 19 + 24 * 3 = 4840, exactly the record size. Changing
// kMaxForces or kMaxTracks alone would break the layout.
static_assert(record_fields::fieldsEnd<TMovingLoadRec>(kMovingLoadFields) == TMovingLoadRec::kSize);

TLineLoadTypeRec TLineLoadTypeRec::decode(const std::uint8_t* bytes) {
  TLineLoadTypeRec r = decodeRecord<TLineLoadTypeRec>(bytes, kLineLoadTypeFields);
  r.name = decodeShortString(bytes, kNameField);
  return r;
}
void TLineLoadTypeRec::encode(std::uint8_t* bytes) const {
  encodeRecord(bytes, *this, kLineLoadTypeFields);
  putStringIfChanged(bytes, raw.data(), 0, kNameField, name);
}

TDisplacementTypeRec TDisplacementTypeRec::decode(const std::uint8_t* bytes) {
  TDisplacementTypeRec r = decodeRecord<TDisplacementTypeRec>(bytes, kDisplacementTypeFields);
  r.name = decodeShortString(bytes, kNameField);
  return r;
}
void TDisplacementTypeRec::encode(std::uint8_t* bytes) const {
  encodeRecord(bytes, *this, kDisplacementTypeFields);
  putStringIfChanged(bytes, raw.data(), 0, kNameField, name);
}

TMassRec TMassRec::decode(const std::uint8_t* bytes) { return decodeRecord<TMassRec>(bytes, kMassFields); }
void TMassRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kMassFields); }

TDerivedLoadFactorRec TDerivedLoadFactorRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TDerivedLoadFactorRec>(bytes, kDerivedLoadFactorFields);
}
void TDerivedLoadFactorRec::encode(std::uint8_t* bytes) const {
  encodeRecord(bytes, *this, kDerivedLoadFactorFields);
}

// `bytes` must hold a whole record, since the table reads up to the last byte and no length is
// passed.
TMovingLoadRec TMovingLoadRec::decode(const std::uint8_t* bytes) {
  TMovingLoadRec r = decodeRecord<TMovingLoadRec>(bytes, kMovingLoadFields);
  r.name = decodeShortString(bytes, kNameField);
  return r;
}
void TMovingLoadRec::encode(std::uint8_t* bytes) const {
  encodeRecord(bytes, *this, kMovingLoadFields);
  putStringIfChanged(bytes, raw.data(), 0, kNameField, name);
}

}  // namespace tarvo

/*
 * Converts the static result records between structs and fixed-size byte blocks. Five of them pass
 * one offset list to decodeRecord and encodeRecord, so reading and writing cannot drift apart. The
 * plate record is carried as plain bytes, and the load sums are coded float by float. No state is
 * shared between calls, and the caller supplies a buffer of at least kSize bytes.
 */
#include "jobfiles/result_records.h"

#include <algorithm>

#include "jobfiles/record_fields.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;

namespace {
// The auto& parameter binds a mutable record when decoding and a const one when encoding, so one
// list serves both.
constexpr auto kDisplacementFields = [](auto& r, auto&& v) { v(0, r.values); };
// The list starts at 16; bytes 0 to 15 travel only through raw.
constexpr auto kBarForceFields = [](auto& r, auto&& v) {
  v(16, r.intensities);
  v(112, r.endForces);
};
constexpr auto kReactionFields = [](auto& r, auto&& v) {
  v(0, r.node);
  v(4, r.supportWord);
  v(8, r.states);
  v(16, r.reactions);
};
// The 15 state bytes end at 87 and the doubles start at 88, so byte 87 keeps its value through
// raw.
constexpr auto kFoundationFields = [](auto& r, auto&& v) {
  v(0, r.element);
  v(4, r.plateNodes);
  v(12, r.forces);
  v(72, r.states);
  v(88, r.areas);
  v(128, r.directions);
  v(488, r.layerValue);
};
constexpr auto kSpringFields = [](auto& r, auto&& v) {
  v(0, r.node);
  v(8, r.force);
  v(16, r.reactionRatio);
};
}  // namespace

// The furthest field end must equal the record size, for example 488 + 8 = 496 for the foundation
// record. Gaps or overlaps before that end do not show up here.
static_assert(record_fields::fieldsEnd<TNodeDisplacementRec>(kDisplacementFields) == TNodeDisplacementRec::kSize);
static_assert(record_fields::fieldsEnd<TBarForcesRec>(kBarForceFields) == TBarForcesRec::kSize);
static_assert(record_fields::fieldsEnd<TReactionRec>(kReactionFields) == TReactionRec::kSize);
static_assert(record_fields::fieldsEnd<TFoundationResultRec>(kFoundationFields) == TFoundationResultRec::kSize);
static_assert(record_fields::fieldsEnd<TSpringResultRec>(kSpringFields) == TSpringResultRec::kSize);

TNodeDisplacementRec TNodeDisplacementRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TNodeDisplacementRec>(bytes, kDisplacementFields);
}
void TNodeDisplacementRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kDisplacementFields); }

TBarForcesRec TBarForcesRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TBarForcesRec>(bytes, kBarForceFields);
}
void TBarForcesRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kBarForceFields); }

TReactionRec TReactionRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TReactionRec>(bytes, kReactionFields);
}
void TReactionRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kReactionFields); }

TFoundationResultRec TFoundationResultRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TFoundationResultRec>(bytes, kFoundationFields);
}
void TFoundationResultRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kFoundationFields); }

TSpringResultRec TSpringResultRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TSpringResultRec>(bytes, kSpringFields);
}
void TSpringResultRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kSpringFields); }

TPlateForcesRec TPlateForcesRec::decode(const std::uint8_t* bytes) {
  TPlateForcesRec rec;
  std::copy(bytes, bytes + kSize, rec.raw.begin());
  return rec;
}
void TPlateForcesRec::encode(std::uint8_t* bytes) const { std::copy(raw.begin(), raw.end(), bytes); }

// Moments start at 12, after three 4-byte forces, so the last one takes bytes 20 to 23 and the six
// floats fill the record without a raw copy.
TLoadSumRec TLoadSumRec::decode(const std::uint8_t* p) {
  TLoadSumRec r;
  for (std::size_t i = 0; i < 3; ++i) {
    r.forces[i] = decodeF32(p + 4 * i);
    r.moments[i] = decodeF32(p + 12 + 4 * i);
  }
  return r;
}

void TLoadSumRec::encode(std::uint8_t* p) const {
  for (std::size_t i = 0; i < 3; ++i) {
    encodeF32(p + 4 * i, forces[i]);
    encodeF32(p + 12 + 4 * i, moments[i]);
  }
}

}  // namespace tarvo

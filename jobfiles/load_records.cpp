/*
 * Converts ten kinds of load record between their fixed binary layout and structs. Each layout is
 * written once, as a generic lambda that hands every (offset, member) pair to a visitor. A type's
 * decode and encode pass the same lambda to the shared record helpers, so reading and writing
 * can't disagree about where a member lies. Compile-time checks tie each list to its record's
 * kSize. No state is kept between calls.
 */
#include "jobfiles/load_records.h"

#include "jobfiles/record_fields.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;

// Each record lists its fields once, as (offset, member); the list runs in
// both directions.
namespace {
// Eight members four bytes apart, from node at 0 to mz at 28. The record parameter is a deduced
// reference, so one lambda serves both the record being filled and the const one being written.
constexpr auto kNodalForceFields = [](auto& r, auto&& v) {
  v(0, r.node); v(4, r.scheme); v(8, r.px); v(12, r.py); v(16, r.pz);
  v(20, r.mx); v(24, r.my); v(28, r.mz);
};
// scheme sits at 12 here, not at 4 as in most of these lists, so code that picks out a load's
// scheme from raw bytes can't use one offset for every kind.
constexpr auto kLineLoadFields = [](auto& r, auto&& v) {
  v(0, r.bar); v(4, r.edge); v(12, r.scheme); v(16, r.type); v(20, r.a); v(24, r.b);
};
constexpr auto kNodeTemperatureFields = [](auto& r, auto&& v) {
  v(0, r.node); v(4, r.scheme); v(8, r.temperature);
};
// The first three offsets match the single-temperature record; the second temperature follows at
// 12.
constexpr auto kNodeTemperaturePairFields = [](auto& r, auto&& v) {
  v(0, r.node); v(4, r.scheme); v(8, r.temperature1); v(12, r.temperature2);
};
// Same offsets as the temperature pair, but the number at 0 is a bar, not a node.
constexpr auto kTemperatureIncrementFields = [](auto& r, auto&& v) {
  v(0, r.bar); v(4, r.scheme); v(8, r.increment1); v(12, r.increment2);
};
constexpr auto kShrinkageFields = [](auto& r, auto&& v) {
  v(0, r.bar); v(4, r.scheme); v(8, r.strain);
};
// kind comes before value, at 8, where the other bar loads already hold their first quantity.
constexpr auto kTensioningFields = [](auto& r, auto&& v) {
  v(0, r.bar); v(4, r.scheme); v(8, r.kind); v(12, r.value);
};
constexpr auto kInitialDisplacementFields = [](auto& r, auto&& v) {
  v(0, r.node); v(4, r.scheme); v(8, r.displacementType);
  v(12, r.ux); v(16, r.uy); v(20, r.uz); v(24, r.rx); v(28, r.ry); v(32, r.rz);
};
// The scheme leads, and the list has no node, bar or element number. force and point start 24
// bytes apart, at 8 and 32.
constexpr auto kMovingForceFields = [](auto& r, auto&& v) {
  v(0, r.scheme); v(8, r.force); v(32, r.point);
};
// values is visited as one member from offset 8, so its whole width counts towards the record's
// size.
constexpr auto kPressureLoadFields = [](auto& r, auto&& v) {
  v(0, r.element); v(4, r.scheme); v(8, r.values);
};
}  // namespace

// A list that no longer matches its kSize stops the build instead of shifting records in a file.
// Exchanging two members of the same type still passes, so check the order by hand when editing a
// list.
static_assert(record_fields::fieldsEnd<TNodalForceRec>(kNodalForceFields) == TNodalForceRec::kSize);
static_assert(record_fields::fieldsEnd<TLineLoadRec>(kLineLoadFields) == TLineLoadRec::kSize);
static_assert(record_fields::fieldsEnd<TNodeTemperatureRec>(kNodeTemperatureFields) == TNodeTemperatureRec::kSize);
static_assert(record_fields::fieldsEnd<TNodeTemperaturePairRec>(kNodeTemperaturePairFields) == TNodeTemperaturePairRec::kSize);
static_assert(record_fields::fieldsEnd<TTemperatureIncrementRec>(kTemperatureIncrementFields) == TTemperatureIncrementRec::kSize);
static_assert(record_fields::fieldsEnd<TShrinkageRec>(kShrinkageFields) == TShrinkageRec::kSize);
static_assert(record_fields::fieldsEnd<TTensioningRec>(kTensioningFields) == TTensioningRec::kSize);
static_assert(record_fields::fieldsEnd<TInitialDisplacementRec>(kInitialDisplacementFields) == TInitialDisplacementRec::kSize);
static_assert(record_fields::fieldsEnd<TMovingForceRec>(kMovingForceFields) == TMovingForceRec::kSize);
static_assert(record_fields::fieldsEnd<TPressureLoadRec>(kPressureLoadFields) == TPressureLoadRec::kSize);

// Neither direction is given a buffer length: the caller must supply kSize bytes. The same holds
// for the pairs below.
TNodalForceRec TNodalForceRec::decode(const std::uint8_t* bytes) { return decodeRecord<TNodalForceRec>(bytes, kNodalForceFields); }
void TNodalForceRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kNodalForceFields); }

TLineLoadRec TLineLoadRec::decode(const std::uint8_t* bytes) { return decodeRecord<TLineLoadRec>(bytes, kLineLoadFields); }
void TLineLoadRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kLineLoadFields); }

TNodeTemperatureRec TNodeTemperatureRec::decode(const std::uint8_t* bytes) { return decodeRecord<TNodeTemperatureRec>(bytes, kNodeTemperatureFields); }
void TNodeTemperatureRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kNodeTemperatureFields); }

TNodeTemperaturePairRec TNodeTemperaturePairRec::decode(const std::uint8_t* bytes) { return decodeRecord<TNodeTemperaturePairRec>(bytes, kNodeTemperaturePairFields); }
void TNodeTemperaturePairRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kNodeTemperaturePairFields); }

TTemperatureIncrementRec TTemperatureIncrementRec::decode(const std::uint8_t* bytes) { return decodeRecord<TTemperatureIncrementRec>(bytes, kTemperatureIncrementFields); }
void TTemperatureIncrementRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kTemperatureIncrementFields); }

TShrinkageRec TShrinkageRec::decode(const std::uint8_t* bytes) { return decodeRecord<TShrinkageRec>(bytes, kShrinkageFields); }
void TShrinkageRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kShrinkageFields); }

TTensioningRec TTensioningRec::decode(const std::uint8_t* bytes) { return decodeRecord<TTensioningRec>(bytes, kTensioningFields); }
void TTensioningRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kTensioningFields); }

TInitialDisplacementRec TInitialDisplacementRec::decode(const std::uint8_t* bytes) { return decodeRecord<TInitialDisplacementRec>(bytes, kInitialDisplacementFields); }
void TInitialDisplacementRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kInitialDisplacementFields); }

TMovingForceRec TMovingForceRec::decode(const std::uint8_t* bytes) { return decodeRecord<TMovingForceRec>(bytes, kMovingForceFields); }
void TMovingForceRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kMovingForceFields); }

// A member added to the struct is neither read nor written until its list names it.
TPressureLoadRec TPressureLoadRec::decode(const std::uint8_t* bytes) { return decodeRecord<TPressureLoadRec>(bytes, kPressureLoadFields); }
void TPressureLoadRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kPressureLoadFields); }

}  // namespace tarvo

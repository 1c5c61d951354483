#include "jobfiles/calc_model_records.h"

#include "jobfiles/record_fields.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;

namespace {
constexpr auto kNodeFields = [](auto& r, auto&& v) {
  v(0, r.node);
  v(4, r.hostNode);
  v(8, r.x);
  v(16, r.y);
  v(24, r.z);
};
constexpr auto kBarHeadFields = [](auto& r, auto&& v) {
  v(0, r.barNumber);
  v(4, r.lengthRatio);
};
constexpr auto kNumbersFields = [](auto& r, auto&& v) { v(0, r.equations); };
constexpr auto kDofLinkFields = [](auto& r, auto&& v) { v(0, r.links); };
constexpr auto kSegmentFields = [](auto& r, auto&& v) {
  v(0, r.aboutY);
  v(8, r.aboutZ);
};
}  // namespace

static_assert(record_fields::fieldsEnd<TEquationNodeRec>(kNodeFields) == TEquationNodeRec::kSize);
static_assert(record_fields::fieldsEnd<TEquationBarRec>(kBarHeadFields) == TEquationBarRec::kBarOffset);
static_assert(TEquationBarRec::kBarOffset + TBarRec::kSize == TEquationBarRec::kSize);
static_assert(record_fields::fieldsEnd<TEquationNumbersRec>(kNumbersFields) == TEquationNumbersRec::kSize);
static_assert(record_fields::fieldsEnd<TDofLinkRec>(kDofLinkFields) == TDofLinkRec::kSize);
static_assert(record_fields::fieldsEnd<TSegmentStiffnessRec>(kSegmentFields) == TSegmentStiffnessRec::kSize);
static_assert(TNodeTemperatureCalcRec::kSize == 16);

TEquationNodeRec TEquationNodeRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TEquationNodeRec>(bytes, kNodeFields);
}
void TEquationNodeRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kNodeFields); }

TEquationBarRec TEquationBarRec::decode(const std::uint8_t* bytes) {
  TEquationBarRec rec = decodeRecord<TEquationBarRec>(bytes, kBarHeadFields);
  rec.bar = TBarRec::decode(bytes + kBarOffset);
  return rec;
}
void TEquationBarRec::encode(std::uint8_t* bytes) const {
  encodeRecord(bytes, *this, kBarHeadFields);
  bar.encode(bytes + kBarOffset);
}

TEquationNumbersRec TEquationNumbersRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TEquationNumbersRec>(bytes, kNumbersFields);
}
void TEquationNumbersRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kNumbersFields); }

TDofLinkRec TDofLinkRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TDofLinkRec>(bytes, kDofLinkFields);
}
void TDofLinkRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kDofLinkFields); }

TSegmentStiffnessRec TSegmentStiffnessRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TSegmentStiffnessRec>(bytes, kSegmentFields);
}
void TSegmentStiffnessRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kSegmentFields); }

}  // namespace tarvo

/*
 * Maps the governing-variant record to its bytes through one field list shared by decode and
 * encode.
 */
#include "jobfiles/stress_envelope_records.h"

#include "jobfiles/record_fields.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;

namespace {
constexpr auto kGoverningVariantFields = [](auto& r, auto&& v) {
  v(0, r.point);
  v(4, r.variant);
  v(8, r.maximum);
};
}  // namespace

// The one-byte flag at 8 ends the fields at 9, short of the 12-byte record, because bytes 9-11 are
// reserved.
static_assert(record_fields::fieldsEnd<TGoverningVariantRec>(kGoverningVariantFields) == 9);

TGoverningVariantRec TGoverningVariantRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TGoverningVariantRec>(bytes, kGoverningVariantFields);
}
void TGoverningVariantRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kGoverningVariantFields); }

}  // namespace tarvo

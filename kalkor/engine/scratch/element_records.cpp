/*
 * Converts the two bar element records between memory and their fixed byte layouts. Each record
 * has one field list, used by both its decode and its encode, so the two directions cannot drift
 * apart.
 */
#include "kalkor/engine/scratch/element_records.h"

#include "jobfiles/record_fields.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;
using record_fields::extended;

namespace {

constexpr auto kElementMatrixFields = [](auto& r, auto&& v) {
  v(0, extended(r.stiffness.v));
  v(1440, extended(r.masses));
  v(1500, r.equations);
  v(1548, r.dofPerNode);
};

// The offsets leave gaps on purpose: nine reals end at byte 90 and the next field starts at 96,
// and the 144 reals from there end at 1536, well before the equations at 2976.
constexpr auto kBarForceMatrixFields = [](auto& r, auto&& v) {
  v(0, extended(r.axes.v));
  v(96, extended(r.forces.v));
  v(2976, r.equations);
  v(3024, r.dofPerNode);
};

}  // namespace

// Bytes 1549..1551 and 3025..3031 are zero.
static_assert(record_fields::fieldsEnd<TElementMatrixRec>(kElementMatrixFields) == 1549);
static_assert(record_fields::fieldsEnd<TBarForceMatrixRec>(kBarForceMatrixFields) == 3025);

TElementMatrixRec TElementMatrixRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TElementMatrixRec>(bytes, kElementMatrixFields);
}
void TElementMatrixRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kElementMatrixFields); }

TBarForceMatrixRec TBarForceMatrixRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TBarForceMatrixRec>(bytes, kBarForceMatrixFields);
}
void TBarForceMatrixRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kBarForceMatrixFields); }

}  // namespace tarvo

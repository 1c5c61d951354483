/*
 * Maps the four scratch records between their in-memory structs and their byte layout on disk.
 * Each field table is a generic lambda that hands a visitor a byte offset and a field, one pair
 * after another. Decode and encode pass the same table to the shared helpers, so both directions
 * agree on the positions. The compile-time checks tie the end of each table to the expected
 * length.
 */
#include "kalkor/engine/scratch/scratch_records.h"

#include "jobfiles/record_fields.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;
using record_fields::extended;

namespace {

constexpr auto kSupportSpringFields = [](auto& r, auto&& v) {
  v(0, extended(r.stiffness));
  v(60, r.equations);
  v(84, r.node);
};

constexpr auto kFoundationElementFields = [](auto& r, auto&& v) {
  // Three 10-byte reals make 30 bytes per node, so node index 4 starts at 120 and the block ends
  // at 150, two bytes before the areas.
  for (std::size_t n = 0; n < TFoundationElementRec::kMaxNodes; ++n) v(30 * n, extended(r.stiffness[n]));
  v(152, extended(r.areas));
  v(204, r.equations);
  v(284, r.nodeCount);
  v(285, r.subsoilType);
  v(288, r.element);
  v(292, r.plateNodes);
  v(304, r.length);
  // Nine 10-byte reals per matrix give the stride of 90, so the fifth matrix ends at 312 + 450 =
  // 762.
  for (std::size_t n = 0; n < TFoundationElementRec::kMaxNodes; ++n) v(312 + 90 * n, extended(r.directions[n].v));
};

constexpr auto kCorrectionFields = [](auto& r, auto&& v) {
  v(0, r.flags);
  // The 15 flags fill bytes 0 to 14; starting at 16 leaves byte 15 out of the table.
  v(16, r.values);
};

constexpr auto kNodeLoadFields = [](auto& r, auto&& v) {
  v(0, extended(r.loads));
  v(60, r.equations);
  v(84, r.caseNumber);
};

}  // namespace

static_assert(record_fields::fieldsEnd<TSupportSpringRec>(kSupportSpringFields) == TSupportSpringRec::kSize);
// Bytes 762..767 are zero.
static_assert(record_fields::fieldsEnd<TFoundationElementRec>(kFoundationElementFields) == 762);
static_assert(record_fields::fieldsEnd<TCorrectionRec>(kCorrectionFields) == TCorrectionRec::kSize);
static_assert(record_fields::fieldsEnd<TNodeLoadRec>(kNodeLoadFields) == TNodeLoadRec::kSize);

TSupportSpringRec TSupportSpringRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TSupportSpringRec>(bytes, kSupportSpringFields);
}
void TSupportSpringRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kSupportSpringFields); }

TFoundationElementRec TFoundationElementRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TFoundationElementRec>(bytes, kFoundationElementFields);
}
void TFoundationElementRec::encode(std::uint8_t* bytes) const {
  encodeRecord(bytes, *this, kFoundationElementFields);
}

TCorrectionRec TCorrectionRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TCorrectionRec>(bytes, kCorrectionFields);
}
void TCorrectionRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kCorrectionFields); }

TNodeLoadRec TNodeLoadRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TNodeLoadRec>(bytes, kNodeLoadFields);
}
void TNodeLoadRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kNodeLoadFields); }

}  // namespace tarvo

/*
 * Converts the records that switch supports, bars and elements off in a load scheme to and from
 * their file bytes. Each record type has one list of offsets and members, used by its decode, its
 * encode and a compile-time check of its size, so a layout change is made in a single place.
 */
#include "jobfiles/switched_records.h"

#include "jobfiles/record_fields.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;

namespace {
// The six signed bytes end at 8 + 6 = 14, leaving bytes 14-15 to raw; hence the size check for
// this record allows a remainder.
constexpr auto kSupportSwitchFields = [](auto& r, auto&& v) {
  v(0, r.scheme);
  v(4, r.node);
  v(8, r.components);
};
// Two 4-byte integers fill all 8 bytes, so the struct needs no raw array and its size check
// demands equality. The bar comes first here, whereas the support switch starts with the scheme.
constexpr auto kSwitchedBarFields = [](auto& r, auto&& v) {
  v(0, r.bar);
  v(4, r.scheme);
};
constexpr auto kSwitchedElementFields = [](auto& r, auto&& v) {
  v(0, r.element);
  v(4, r.scheme);
};
}  // namespace

static_assert(record_fields::fieldsEnd<TSchemeSupportSwitchRec>(kSupportSwitchFields) <= TSchemeSupportSwitchRec::kSize);
static_assert(record_fields::fieldsEnd<TSwitchedBarRec>(kSwitchedBarFields) == TSwitchedBarRec::kSize);
static_assert(record_fields::fieldsEnd<TSwitchedElementRec>(kSwitchedElementFields) == TSwitchedElementRec::kSize);

TSchemeSupportSwitchRec TSchemeSupportSwitchRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TSchemeSupportSwitchRec>(bytes, kSupportSwitchFields);
}
void TSchemeSupportSwitchRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kSupportSwitchFields); }

TSwitchedBarRec TSwitchedBarRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TSwitchedBarRec>(bytes, kSwitchedBarFields);
}
void TSwitchedBarRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kSwitchedBarFields); }

TSwitchedElementRec TSwitchedElementRec::decode(const std::uint8_t* bytes) {
  return decodeRecord<TSwitchedElementRec>(bytes, kSwitchedElementFields);
}
void TSwitchedElementRec::encode(std::uint8_t* bytes) const { encodeRecord(bytes, *this, kSwitchedElementFields); }

}  // namespace tarvo

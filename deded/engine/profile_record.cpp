/*
 * Converts one catalogue record between its raw bytes and a TProfileRec, with decode and encode
 * using the same field constants so that both directions agree on the layout.
 */
#include "deded/engine/profile_record.h"

#include <algorithm>

#include "platform/core/byte_codec.h"
#include "platform/core/cp1250.h"

namespace tarvo::deded {

static_assert(TProfileRec::kRealsOffset + 4 * TProfileRec::kRealCount == TProfileRec::kSize);
// The field widths count the length byte, so 5 + 15 = 20 leaves room for 4 and 14 characters.
static_assert(TProfileRec::kTypeCodeField + TProfileRec::kDesignationField == TProfileRec::kRealsOffset);

// No length is passed, so the caller must supply kSize readable bytes.
TProfileRec TProfileRec::decode(const std::uint8_t* bytes) {
  TProfileRec rec;
  rec.typeCode = decodeShortString(bytes, kTypeCodeField);
  rec.designation = decodeShortString(bytes + kTypeCodeField, kDesignationField);
  // Here k is zero-based: k = 9 reads offset 20 + 36 = 56, which is real(10).
  for (int k = 0; k < kRealCount; ++k) rec.reals[static_cast<std::size_t>(k)] = decodeF32(bytes + kRealsOffset + 4 * k);
  return rec;
}

void TProfileRec::encode(std::uint8_t* bytes) const {
  // Clearing comes first, so string bytes left unwritten below are zero, not the buffer's old
  // contents.
  std::fill(bytes, bytes + kSize, std::uint8_t{0});
  encodeShortString(bytes, kTypeCodeField, typeCode);
  encodeShortString(bytes + kTypeCodeField, kDesignationField, designation);
  for (int k = 0; k < kRealCount; ++k) encodeF32(bytes + kRealsOffset + 4 * k, reals[static_cast<std::size_t>(k)]);
}

}  // namespace tarvo::deded

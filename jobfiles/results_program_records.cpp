/*
 * Converts four small record types between structs and bytes at fixed offsets. Only the
 * combination set name needs its original bytes kept; the numeric records are fully covered by
 * their fields.
 */
#include "jobfiles/results_program_records.h"

#include "jobfiles/record_fields.h"
#include "platform/core/byte_codec.h"

namespace tarvo {

TCombinationSetRec TCombinationSetRec::decode(const std::uint8_t* bytes) {
  TCombinationSetRec r;
  std::copy(bytes, bytes + kSize, r.raw.begin());
  r.name = decodeShortString(bytes, kNameField);
  return r;
}

// The raw bytes must go out first: putStringIfChanged writes nothing when the name still equals
// the text held in raw, and then this copy is the whole output.
void TCombinationSetRec::encode(std::uint8_t* bytes) const {
  std::copy(raw.begin(), raw.end(), bytes);
  record_fields::putStringIfChanged(bytes, raw.data(), 0, kNameField, name);
}

TAddedVariantRec TAddedVariantRec::decode(const std::uint8_t* bytes) {
  TAddedVariantRec r;
  r.variant = decodeI32(bytes);
  r.component = decodeI32(bytes + 4);
  r.factor = decodeF32(bytes + 8);
  return r;
}

void TAddedVariantRec::encode(std::uint8_t* bytes) const {
  encodeI32(bytes, variant);
  encodeI32(bytes + 4, component);
  encodeF32(bytes + 8, factor);
}

TDiagramSideRec TDiagramSideRec::decode(const std::uint8_t* bytes) {
  TDiagramSideRec r;
  r.side = static_cast<std::int8_t>(decodeU8(bytes));
  return r;
}

// The sign survives the unsigned byte: -1 is stored as 255 and the cast in decode turns it back
// into -1.
void TDiagramSideRec::encode(std::uint8_t* bytes) const { encodeU8(bytes, static_cast<std::uint8_t>(side)); }

TWallNodeRec TWallNodeRec::decode(const std::uint8_t* bytes) {
  TWallNodeRec r;
  r.node = decodeI32(bytes);
  return r;
}

void TWallNodeRec::encode(std::uint8_t* bytes) const { encodeI32(bytes, node); }

}  // namespace tarvo

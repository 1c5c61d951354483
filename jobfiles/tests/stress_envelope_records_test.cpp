/*
 * Pins the layout of TGoverningVariantRec: its fields lie at bytes 0, 4 and 8, arbitrary bytes
 * survive a round trip, and a newly built record is written with zeros in bytes 9 to 11.
 */
#include "jobfiles/stress_envelope_records.h"

#include <gtest/gtest.h>

#include "platform/core/byte_codec.h"
#include "tests/support/record_layout_check.h"

namespace tarvo {
namespace {

using test::RecordBytes;

TEST(StressEnvelopeRecords, FieldsAtTheirOffsetsAndTheTailZero) {
  test::expectFieldsAtOffsets<TGoverningVariantRec>({TARVO_FIELD(TGoverningVariantRec, point, 0, 4),
                                                     TARVO_FIELD(TGoverningVariantRec, variant, 4, 4),
                                                     TARVO_FIELD(TGoverningVariantRec, maximum, 8, 1)});
  test::expectAnyBytesRoundTrip<TGoverningVariantRec>();
  RecordBytes<TGoverningVariantRec> bytes;
  // The dirty fill proves that encode writes the tail; without it, leftover bytes from the buffer
  // could pass as zeros.
  bytes.fill(0xAA);
  TGoverningVariantRec written;
  written.point = 7, written.variant = 3, written.maximum = 1;
  written.encode(bytes.data());
  EXPECT_EQ(decodeI32(&bytes[0]), 7);
  EXPECT_EQ(decodeI32(&bytes[4]), 3);
  EXPECT_EQ(bytes[8], 1);
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(bytes[10], 0);
  EXPECT_EQ(bytes[11], 0);
  const TGoverningVariantRec read = TGoverningVariantRec::decode(bytes.data());
  EXPECT_EQ(read.point, 7);
  EXPECT_EQ(read.variant, 3);
  EXPECT_EQ(read.maximum, 1);
}

}  // namespace
}  // namespace tarvo

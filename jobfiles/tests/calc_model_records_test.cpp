/*
 * Checks the byte layouts of the calculation-model records from three sides. Tables of offsets and
 * widths pin each listed field, arbitrary bytes must survive decoding and encoding, and buffers
 * filled by hand must decode to known values. A last test compares the struct sizes with the sizes
 * registered for the file extensions.
 */
#include "jobfiles/calc_model_records.h"

#include <gtest/gtest.h>

#include "jobfiles/job_file_set.h"
#include "tests/support/record_layout_check.h"
#include "platform/core/byte_codec.h"

namespace tarvo {
namespace {

using test::encoded;
using test::expectAnyBytesRoundTrip;
using test::expectFieldsAtOffsets;
using test::RecordBytes;

// Offsets are literal numbers rather than constants of the codecs, so a mistake in a codec cannot
// also shift the expectation. For the embedded bar each one is the bar's own offset plus 8:
// material 13 + 8 = 21, axisCode 36 + 8 = 44.
TEST(CalcModelRecords, EveryFieldLiesAtItsOffset) {
  expectFieldsAtOffsets<TEquationNodeRec>(
      {TARVO_FIELD(TEquationNodeRec, node, 0, 4), TARVO_FIELD(TEquationNodeRec, hostNode, 4, 4),
       TARVO_FIELD(TEquationNodeRec, x, 8, 8), TARVO_FIELD(TEquationNodeRec, y, 16, 8),
       TARVO_FIELD(TEquationNodeRec, z, 24, 8)});
  // The bar record lies whole at 8: its node fields at 8 and 12, the source
  // bar at 40 and the kind at 45.
  expectFieldsAtOffsets<TEquationBarRec>(
      {TARVO_FIELD(TEquationBarRec, barNumber, 0, 4), TARVO_FIELD(TEquationBarRec, lengthRatio, 4, 4),
       TARVO_FIELD(TEquationBarRec, bar.firstNode, 8, 4), TARVO_FIELD(TEquationBarRec, bar.secondNode, 12, 4),
       TARVO_FIELD(TEquationBarRec, bar.material, 21, 1), TARVO_FIELD(TEquationBarRec, bar.sourceBar, 40, 2),
       TARVO_FIELD(TEquationBarRec, bar.axisCode, 44, 1), TARVO_FIELD(TEquationBarRec, bar.kind, 45, 1)});
  // Both records are one block of 24 bytes, six 4-byte values, so the array is checked as a single
  // field.
  expectFieldsAtOffsets<TEquationNumbersRec>({TARVO_FIELD(TEquationNumbersRec, equations, 0, 24)});
  expectFieldsAtOffsets<TDofLinkRec>({TARVO_FIELD(TDofLinkRec, links, 0, 24)});
  expectFieldsAtOffsets<TSegmentStiffnessRec>(
      {TARVO_FIELD(TSegmentStiffnessRec, aboutY, 0, 8), TARVO_FIELD(TSegmentStiffnessRec, aboutZ, 8, 8)});
  expectAnyBytesRoundTrip<TEquationNodeRec>();
  expectAnyBytesRoundTrip<TEquationBarRec>();
  expectAnyBytesRoundTrip<TEquationNumbersRec>();
  expectAnyBytesRoundTrip<TDofLinkRec>();
  expectAnyBytesRoundTrip<TSegmentStiffnessRec>();
}

TEST(CalcModelRecords, HandMadeRecordsDecode) {
  // Calculation node of extended node 12 standing for model node 3.
  RecordBytes<TEquationNodeRec> wes{};
  encodeI32(&wes[0], 12);
  encodeI32(&wes[4], 3);
  encodeF64(&wes[8], 1.5);
  encodeF64(&wes[16], -2.0);
  encodeF64(&wes[24], 4.25);
  const auto n = TEquationNodeRec::decode(wes.data());
  EXPECT_EQ(n.node, 12);
  EXPECT_EQ(n.hostNode, 3);
  EXPECT_EQ(n.x, 1.5);
  EXPECT_EQ(n.y, -2.0);
  EXPECT_EQ(n.z, 4.25);

  // Segment bar 9 cut from model bar 4, a limited cable between calculation
  // nodes 2 and 5.
  RecordBytes<TEquationBarRec> bes{};
  encodeI32(&bes[0], 9);
  encodeF32(&bes[4], 1.0f);
  encodeI32(&bes[8], 2);
  encodeI32(&bes[12], 5);
  encodeI16(&bes[40], 4);
  // Kind 3 is the limited cable, stored at byte 37 of the bar and so at 8 + 37 = 45 here;
  // isCable() below depends on it.
  bes[45] = 3;
  const auto b = TEquationBarRec::decode(bes.data());
  EXPECT_EQ(b.barNumber, 9);
  EXPECT_EQ(b.lengthRatio, 1.0f);
  EXPECT_EQ(b.bar.firstNode, 2);
  EXPECT_EQ(b.bar.secondNode, 5);
  EXPECT_EQ(b.bar.sourceBar, 4);
  EXPECT_TRUE(b.bar.isCable());
  EXPECT_EQ(encoded(b), bes);

  RecordBytes<TEquationNumbersRec> nur{};
  // Each slot gets a different value, 10 + j, so swapped components would show. Slot 2 is zero to
  // prove that a zero is kept in its place and not skipped.
  for (int j = 0; j < 6; ++j) encodeI32(&nur[4 * j], j == 2 ? 0 : 10 + j);
  const auto e = TEquationNumbersRec::decode(nur.data());
  EXPECT_EQ(e.equations, (std::array<std::int32_t, 6>{10, 11, 0, 13, 14, 15}));
}

// Covers TEM and MOS too, whose fields are not examined in the tests above.
TEST(CalcModelRecords, SizesMatchTheJobFileTable) {
  EXPECT_EQ(recordSizeOf("WES"), TEquationNodeRec::kSize);
  EXPECT_EQ(recordSizeOf("BES"), TEquationBarRec::kSize);
  EXPECT_EQ(recordSizeOf("NUR"), TEquationNumbersRec::kSize);
  EXPECT_EQ(recordSizeOf("ROW"), TDofLinkRec::kSize);
  EXPECT_EQ(recordSizeOf("ZMS"), TSegmentStiffnessRec::kSize);
  EXPECT_EQ(recordSizeOf("TEM"), TNodeTemperatureCalcRec::kSize);
  EXPECT_EQ(recordSizeOf("MOS"), TTensioningRec::kSize);
}

}  // namespace
}  // namespace tarvo
